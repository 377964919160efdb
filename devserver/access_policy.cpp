/*
 * Enforces access rules by throwing ApiError. Each require method returns normally when the action
 * is allowed, and otherwise throws forbidden (403), notFound (404) or conflict (409). Meeting
 * checks read the meetings and meeting_clerks tables through the Database given at construction.
 * Only a reference to it is kept, so it must outlive the policy.
 */
#include "access_policy.h"

#include "api_error.h"
#include "database.h"

AccessPolicy::AccessPolicy(Database& db) : m_db(db) {}

void AccessPolicy::requireAdministrator(const AuthUser& user, const QString& action) const {
    // A super administrator passes whether or not isAdmin is also true.
    if (!user.isSuperAdmin() && !user.isAdmin())
        throw ApiError::forbidden(QStringLiteral("Only administrators can %1.").arg(action));
}

void AccessPolicy::requireSuperAdmin(const AuthUser& user, const QString& action) const {
    if (!user.isSuperAdmin())
        throw ApiError::forbidden(QStringLiteral("Only super administrators can %1.").arg(action));
}

void AccessPolicy::requireMeetingVisible(const AuthUser& user, qint64 meetingId) const {
    // An empty status is taken to mean the meeting does not exist. This comes first, so a missing
    // meeting gives 404 rather than a clerk's 403.
    if (meetingStatus(meetingId).isEmpty())
        throw ApiError::notFound(QStringLiteral("Meeting not found."));
    if (user.isDataClerk() && !isAssigned(user.id, meetingId))
        throw ApiError::forbidden(QStringLiteral("You are not assigned to this meeting."));
}

void AccessPolicy::requireOpenMeetingWork(const AuthUser& user, qint64 meetingId) const {
    // Visibility is checked before the status, so an unknown or unassigned meeting never reveals
    // whether it is open.
    requireMeetingVisible(user, meetingId);
    if (meetingStatus(meetingId) != QLatin1String("open"))
        throw ApiError::conflict(
            QStringLiteral("This meeting is closed. Attendees can no longer be registered or marked."));
}

void AccessPolicy::requireAttendeeEdit(const AuthUser& user, qint64 meetingId) const {
    if (user.isDataClerk())
        requireOpenMeetingWork(user, meetingId);
    else
        requireMeetingVisible(user, meetingId);
}

void AccessPolicy::requireMayGiveRole(const AuthUser& user, const QString& role) const {
    if (role == QLatin1String("super_admin") && !user.isSuperAdmin())
        throw ApiError::forbidden(
            QStringLiteral("Only super administrators can grant the super administrator role."));
}

void AccessPolicy::requireMayChangeAccount(const AuthUser& user, const QString& targetRole) const {
    if (targetRole == QLatin1String("super_admin") && !user.isSuperAdmin())
        throw ApiError::forbidden(
            QStringLiteral("Only super administrators can change a super administrator account."));
}

void AccessPolicy::requireMayDeleteAccount(const AuthUser& user, qint64 targetId) const {
    // The role check comes first, so an administrator trying to delete their own account is told
    // that only super administrators may delete accounts.
    requireSuperAdmin(user, QStringLiteral("delete user accounts"));
    if (targetId == user.id)
        throw ApiError::forbidden(QStringLiteral("You cannot delete your own account."));
}

bool AccessPolicy::isAssigned(qint64 userId, qint64 meetingId) const {
    // Any matching row counts, so duplicate assignment rows still give true.
    return m_db.scalar(
                   QStringLiteral("SELECT COUNT(*) FROM meeting_clerks WHERE user_id = ? AND meeting_id = ?"),
                   {userId, meetingId})
               .toLongLong() > 0;
}

QString AccessPolicy::visibleMeetingsCondition(const AuthUser& user) {
    // An empty condition means no restriction, and the caller then binds no user id.
    if (!user.isDataClerk())
        return {};
    return QStringLiteral("m.id IN (SELECT meeting_id FROM meeting_clerks WHERE user_id = ?)");
}

QString AccessPolicy::meetingStatus(qint64 meetingId) const {
    return m_db.scalar(QStringLiteral("SELECT status FROM meetings WHERE id = ?"), {meetingId}).toString();
}
