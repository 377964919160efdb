#pragma once

#include <QString>

class AccessPolicy;
class BodyReader;
class Database;
class ServerClock;
class Router;

// "/api/users": staff accounts and the meetings assigned to each data clerk.
class UserRoutes {
public:
    UserRoutes(Database& db, AccessPolicy& policy, ServerClock& clock);
    void install(Router& router);

private:
    struct Account {
        QString firstName;
        QString lastName;
        QString username;
        QString email;
        QString phone;
        QString role;
    };

    Account readAccount(BodyReader& reader);
    // Throws 409 when another account (not `userId`) already uses the user name, e-mail or phone.
    void requireUnique(const Account& account, qint64 userId);
    QString roleOf(qint64 userId);

    Database& m_db;
    AccessPolicy& m_policy;
    ServerClock& m_clock;
};
