#pragma once

#include <QVariantList>

class AccessPolicy;
class BodyReader;
class Database;
class ServerClock;
class Router;

// "/api/polling-stations": paged search, the full list for pickers, create and update.
class StationRoutes {
public:
    StationRoutes(Database& db, AccessPolicy& policy, ServerClock& clock);
    void install(Router& router);

private:
    // Code, name, constituency, ward, county, in the order they are stored.
    QVariantList readStation(BodyReader& reader, qint64 stationId);

    Database& m_db;
    AccessPolicy& m_policy;
    ServerClock& m_clock;
};
