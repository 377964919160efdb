#pragma once

#include <QString>

// The account behind a request's access token.
struct AuthUser {
    qint64 id = 0;
    qint64 sessionId = 0;
    QString role;

    bool isSuperAdmin() const { return role == QLatin1String("super_admin"); }
    bool isAdmin() const { return role == QLatin1String("admin"); }
    bool isDataClerk() const { return role == QLatin1String("data_clerk"); }
};
