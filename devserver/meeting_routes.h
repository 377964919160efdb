/*
 * Declares the meeting route group, which keeps references to the shared database, access policy
 * and clock.
 */
#pragma once

class AccessPolicy;
class Database;
class ServerClock;
class Router;

// "/api/meetings" and its per-meeting actions.
class MeetingRoutes {
public:
    MeetingRoutes(Database& db, AccessPolicy& policy, ServerClock& clock);
    void install(Router& router);

private:
    Database& m_db;
    AccessPolicy& m_policy;
    ServerClock& m_clock;
};
