#pragma once

#include <QVariantList>

class AccessPolicy;
class BodyReader;
class Database;
class ServerClock;
class Router;

// Attendee lists of a meeting, registration, corrections and the attendance toggle.
class AttendeeRoutes {
public:
    AttendeeRoutes(Database& db, AccessPolicy& policy, ServerClock& clock);
    void install(Router& router);

private:
    // Reads the person's details in the order they are stored: first, middle and last name,
    // polling station, phone number, notes.
    QVariantList readPerson(BodyReader& reader);
    qint64 meetingOfAttendee(qint64 attendeeId);

    Database& m_db;
    AccessPolicy& m_policy;
    ServerClock& m_clock;
};
