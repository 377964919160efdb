#pragma once

#include "auth_user.h"

#include <QString>

class Database;

// Every decision about who may do what is made here. Super administrators may do everything;
// administrators manage meetings, stations and users but cannot create, promote to, change or
// delete super administrators, and cannot delete users or meetings; data clerks see only the
// meetings assigned to them and work on attendees only at assigned, open meetings.
class AccessPolicy {
public:
    explicit AccessPolicy(Database& db);

    void requireAdministrator(const AuthUser& user, const QString& action) const;
    void requireSuperAdmin(const AuthUser& user, const QString& action) const;

    // The meeting must exist (404) and, for a data clerk, be assigned to them (403).
    void requireMeetingVisible(const AuthUser& user, qint64 meetingId) const;
    // As above, and the meeting must still be open (409): registering, editing as a clerk, marking.
    void requireOpenMeetingWork(const AuthUser& user, qint64 meetingId) const;
    // Editing an attendee's details: a clerk needs an assigned, open meeting; administrators may
    // correct details of closed meetings too.
    void requireAttendeeEdit(const AuthUser& user, qint64 meetingId) const;

    void requireMayGiveRole(const AuthUser& user, const QString& role) const;
    void requireMayChangeAccount(const AuthUser& user, const QString& targetRole) const;
    void requireMayDeleteAccount(const AuthUser& user, qint64 targetId) const;

    bool isAssigned(qint64 userId, qint64 meetingId) const;
    // The SQL condition limiting a meeting list (alias "m") to what `user` may see, with one
    // placeholder for the user id when not empty.
    static QString visibleMeetingsCondition(const AuthUser& user);

private:
    QString meetingStatus(qint64 meetingId) const;

    Database& m_db;
};
