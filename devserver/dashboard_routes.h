/*
 * Declares the dashboard routes. They hold references to the database and the access policy, and
 * install registers their handlers on a Router.
 */
#pragma once

#include <QJsonArray>
#include <QJsonObject>

class AccessPolicy;
class Database;
class Router;

// The figures and short lists of each role's dashboard.
class DashboardRoutes {
public:
    DashboardRoutes(Database& db, AccessPolicy& policy);
    void install(Router& router);

private:
    QJsonObject meetingFigures();
    QJsonArray recentMeetings();
    QJsonArray topStations();
    qint64 count(const QString& sql, const QVariantList& bindings = {});

    Database& m_db;
    AccessPolicy& m_policy;
};
