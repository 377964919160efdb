#pragma once

#include <qcoro/qcorotask.h>
#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

#include "framework/http_request.h"
#include "models/api_response.h"

// The client's only path to the backend: one operation per endpoint. Each sends one request through
// Platform::current().http to ApiConfig::current() and always finishes with an ApiResponse; failures
// become ApiResponse::failure with a readable message, nothing throws. No time-out, no retries.
// Arguments are taken by value because they must outlive the caller's statement while the request runs.
class ApiService {
public:
    // Authentication.
    static QCoro::Task<ApiResponse> login(QString identifier, QString password);
    static QCoro::Task<ApiResponse> requestMfaCode(QString channel, QString mfaSetupToken);
    static QCoro::Task<ApiResponse> verifyMfa(QString code, QString mfaSetupToken);
    static QCoro::Task<ApiResponse> refreshToken(QString refreshToken);
    static QCoro::Task<ApiResponse> logout();
    static QCoro::Task<ApiResponse> getProfile();
    static QCoro::Task<ApiResponse> forgotPassword(QString identifier);
    static QCoro::Task<ApiResponse> resetPassword(QString code, QString newPassword, QString resetToken);

    // Dashboard.
    static QCoro::Task<ApiResponse> getSuperAdminDashboardMetrics();
    static QCoro::Task<ApiResponse> getAdminDashboardMetrics();
    static QCoro::Task<ApiResponse> getDataClerkDashboardMetrics();

    // Meetings and attendees. `status` is "", "open" or "closed"; `attendanceStatus` is "all",
    // "attended" or "not_attended".
    static QCoro::Task<ApiResponse> getMeetings(int page, QString search, QString status);
    static QCoro::Task<ApiResponse> getMeetingDetails(qint64 meetingId);
    static QCoro::Task<ApiResponse> getMeetingDetails(QString meetingId);
    static QCoro::Task<ApiResponse> createMeeting(QJsonObject body);
    static QCoro::Task<ApiResponse> closeMeeting(qint64 meetingId);
    static QCoro::Task<ApiResponse> deleteMeeting(qint64 meetingId);
    static QCoro::Task<ApiResponse> assignMeetingClerks(qint64 meetingId, QList<qint64> clerkIds);
    static QCoro::Task<ApiResponse> getMeetingAttendees(qint64 meetingId, QString attendanceStatus, int page,
                                                        QString search);
    static QCoro::Task<ApiResponse> registerAttendee(QJsonObject body);
    static QCoro::Task<ApiResponse> updateAttendee(qint64 attendeeId, QJsonObject body);
    static QCoro::Task<ApiResponse> toggleAttendeeAttendance(qint64 attendeeId);

    // Polling stations.
    static QCoro::Task<ApiResponse> getPollingStations(int page, QString search);
    static QCoro::Task<ApiResponse> getAllPollingStations();
    static QCoro::Task<ApiResponse> createPollingStation(QJsonObject body);
    static QCoro::Task<ApiResponse> updatePollingStation(qint64 stationId, QJsonObject body);

    // Users. `role` is "", "data_clerk", "admin" or "super_admin". createUser never sends "is_active" and
    // updateUser never sends "password", whatever the body holds.
    static QCoro::Task<ApiResponse> getUsers(int page, QString role, QString search);
    static QCoro::Task<ApiResponse> getAllClerks();
    static QCoro::Task<ApiResponse> createUser(QJsonObject body);
    static QCoro::Task<ApiResponse> updateUser(qint64 userId, QJsonObject body);
    static QCoro::Task<ApiResponse> deleteUser(qint64 userId);
    static QCoro::Task<ApiResponse> getUserAssignedMeetings(qint64 userId);
    static QCoro::Task<ApiResponse> assignMeetingsToUser(qint64 userId, QList<qint64> meetingIds);

private:
    using Headers = QList<QPair<QByteArray, QByteArray>>;

    // The two JSON headers, and the bearer token from the credential store when `authenticated` and one
    // is stored.
    static QCoro::Task<Headers> _getHeaders(bool authenticated);
    // `target` is the encoded path and query that follow the base URL.
    static QCoro::Task<ApiResponse> _send(const QByteArray& method, const QByteArray& target,
                                          bool authenticated, const std::optional<QJsonObject>& body = {});
    static QCoro::Task<ApiResponse> _dispatch(HttpRequest request, bool authenticated);
    // "page=2&limit=5&search=a%20b%26c": the literal query of the paged lists.
    static QByteArray _literalQuery(int page, const QString& search);
    // Letters, digits and - _ . ! ~ * ' ( ) stay; everything else becomes %XX of its UTF-8 bytes.
    static QByteArray _uriComponent(const QString& value);
    // Names and values encoded as an HTML form; an empty value is written as its bare name.
    static QByteArray _formQuery(const QList<QPair<QString, QString>>& parameters);
};
