/*
 * Maps each backend endpoint to one coroutine that chooses a method, a path and query, and an
 * optional JSON body, then hands them to _send. _send puts the configured base URL in front and
 * serialises the body. _dispatch then awaits the headers, which carry the stored bearer token for
 * authenticated calls, sends the request through the platform transport and turns the reply into
 * an ApiResponse with responseFor. Most paged lists use _literalQuery with a limit of 5, while the
 * attendee list builds a form-encoded query with a limit of 10. Nothing is kept between calls:
 * every request reads the platform and the configuration afresh.
 */
#include "api_service.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>

#include "api_config/api_config.h"
#include "framework/credential_store.h"
#include "framework/http_transport.h"
#include "framework/platform.h"
#include "utils/api_response_handler.h"

namespace {

constexpr int kPageSize = 5;
constexpr int kAttendeePageSize = 10;

// Paths from ApiConfig are appended as their UTF-8 bytes with no further percent-encoding.
QByteArray path(const QString& text) {
    return text.toUtf8();
}

QJsonArray idList(const QList<qint64>& ids) {
    QJsonArray list;
    for (qint64 id : ids) {
        list.append(id);
    }
    return list;
}

// The body is taken by value, so only the object being sent loses the key; the caller's object
// keeps it.
QJsonObject without(QJsonObject body, const QString& key) {
    body.remove(key);
    return body;
}

QByteArray formComponent(const QString& text) {
    // toPercentEncoding leaves the space raw, and then each space becomes '+'. A literal '+' is
    // percent-encoded first, so the two cannot be confused: "a+b c" becomes "a%2Bb+c".
    return QUrl::toPercentEncoding(text, QByteArrayLiteral(" ")).replace(' ', '+');
}

// The reply passes two stages. handleApiResponse separates failed replies from a JSON object, and
// fromMap then reads that object. A failure from the second stage goes through handleNetworkError
// before its message is extracted, so both kinds end as ApiResponse::failure with a readable text.
ApiResponse responseFor(const HttpReply& reply) {
    auto handled = ApiResponseHandler::handleApiResponse(reply);
    if (auto* failure = std::get_if<ApiFailure>(&handled)) {
        return ApiResponse::failure(ApiResponseHandler::extractErrorMessage(*failure));
    }
    auto read = ApiResponse::fromMap(std::get<QJsonObject>(handled));
    if (auto* failure = std::get_if<ApiFailure>(&read)) {
        return ApiResponse::failure(
            ApiResponseHandler::extractErrorMessage(ApiResponseHandler::handleNetworkError(*failure)));
    }
    return std::get<ApiResponse>(read);
}

}  // namespace

QCoro::Task<ApiResponse> ApiService::login(QString identifier, QString password) {
    return _send(
        "POST", "/api/auth/login", false,
        QJsonObject{{QStringLiteral("identifier"), identifier}, {QStringLiteral("password"), password}});
}

QCoro::Task<ApiResponse> ApiService::requestMfaCode(QString channel, QString mfaSetupToken) {
    return _send(
        "POST", "/api/auth/mfa/request-code", false,
        QJsonObject{{QStringLiteral("mfaSetupToken"), mfaSetupToken}, {QStringLiteral("channel"), channel}});
}

QCoro::Task<ApiResponse> ApiService::verifyMfa(QString code, QString mfaSetupToken) {
    return _send(
        "POST", "/api/auth/mfa/verify", false,
        QJsonObject{{QStringLiteral("mfaSetupToken"), mfaSetupToken}, {QStringLiteral("code"), code}});
}

QCoro::Task<ApiResponse> ApiService::refreshToken(QString refreshToken) {
    return _send("POST", "/api/auth/refresh", false,
                 QJsonObject{{QStringLiteral("refreshToken"), refreshToken}});
}

QCoro::Task<ApiResponse> ApiService::logout() {
    return _send("POST", "/api/auth/logout", true);
}

QCoro::Task<ApiResponse> ApiService::getProfile() {
    return _send("GET", "/api/auth/profile", true);
}

QCoro::Task<ApiResponse> ApiService::forgotPassword(QString identifier) {
    return _send("POST", "/api/auth/forgot-password", false,
                 QJsonObject{{QStringLiteral("identifier"), identifier}});
}

QCoro::Task<ApiResponse> ApiService::resetPassword(QString code, QString newPassword, QString resetToken) {
    return _send("POST", "/api/auth/reset-password", false,
                 QJsonObject{{QStringLiteral("resetToken"), resetToken},
                             {QStringLiteral("code"), code},
                             {QStringLiteral("newPassword"), newPassword}});
}

QCoro::Task<ApiResponse> ApiService::getSuperAdminDashboardMetrics() {
    return _send("GET", "/api/dashboard/super-admin", true);
}

QCoro::Task<ApiResponse> ApiService::getAdminDashboardMetrics() {
    return _send("GET", "/api/dashboard/admin", true);
}

QCoro::Task<ApiResponse> ApiService::getDataClerkDashboardMetrics() {
    return _send("GET", "/api/dashboard/data-clerk", true);
}

QCoro::Task<ApiResponse> ApiService::getMeetings(int page, QString search, QString status) {
    // The status is appended even when it is empty. Example: getMeetings(2, "a b", "") sends
    // "/api/meetings?page=2&limit=5&search=a%20b&status=".
    return _send("GET", "/api/meetings?" + _literalQuery(page, search) + "&status=" + _uriComponent(status),
                 true);
}

QCoro::Task<ApiResponse> ApiService::getMeetingDetails(qint64 meetingId) {
    return _send("GET", path(ApiConfig::meetingDetails(meetingId)), true);
}

QCoro::Task<ApiResponse> ApiService::getMeetingDetails(QString meetingId) {
    return _send("GET", path(ApiConfig::meetingDetails(meetingId)), true);
}

QCoro::Task<ApiResponse> ApiService::createMeeting(QJsonObject body) {
    return _send("POST", "/api/meetings", true, body);
}

QCoro::Task<ApiResponse> ApiService::closeMeeting(qint64 meetingId) {
    return _send("POST", path(ApiConfig::closeMeeting(meetingId)), true);
}

QCoro::Task<ApiResponse> ApiService::deleteMeeting(qint64 meetingId) {
    return _send("DELETE", path(ApiConfig::meetingDetails(meetingId)), true);
}

QCoro::Task<ApiResponse> ApiService::assignMeetingClerks(qint64 meetingId, QList<qint64> clerkIds) {
    return _send("POST", path(ApiConfig::assignMeetingClerks(meetingId)), true,
                 QJsonObject{{QStringLiteral("clerk_ids"), idList(clerkIds)}});
}

QCoro::Task<ApiResponse> ApiService::getMeetingAttendees(qint64 meetingId, QString attendanceStatus, int page,
                                                         QString search) {
    // Unlike the other lists, this query is form-encoded: spaces become '+' and an empty value is
    // sent as a bare name. Example: page 1, "all" and an empty search give
    // "page=1&limit=10&search&attendanceStatus=all".
    const QByteArray query = _formQuery({{QStringLiteral("page"), QString::number(page)},
                                         {QStringLiteral("limit"), QString::number(kAttendeePageSize)},
                                         {QStringLiteral("search"), search},
                                         {QStringLiteral("attendanceStatus"), attendanceStatus}});
    return _send("GET", path(ApiConfig::meetingAttendees(meetingId)) + '?' + query, true);
}

QCoro::Task<ApiResponse> ApiService::registerAttendee(QJsonObject body) {
    return _send("POST", "/api/attendees", true, body);
}

QCoro::Task<ApiResponse> ApiService::updateAttendee(qint64 attendeeId, QJsonObject body) {
    return _send("PUT", path(ApiConfig::attendeeDetails(attendeeId)), true, body);
}

QCoro::Task<ApiResponse> ApiService::toggleAttendeeAttendance(qint64 attendeeId) {
    return _send("PATCH", path(ApiConfig::toggleAttendeeAttendance(attendeeId)), true);
}

QCoro::Task<ApiResponse> ApiService::getPollingStations(int page, QString search) {
    return _send("GET", "/api/polling-stations?" + _literalQuery(page, search), true);
}

QCoro::Task<ApiResponse> ApiService::getAllPollingStations() {
    return _send("GET", "/api/polling-stations/all", true);
}

QCoro::Task<ApiResponse> ApiService::createPollingStation(QJsonObject body) {
    return _send("POST", "/api/polling-stations", true, body);
}

QCoro::Task<ApiResponse> ApiService::updatePollingStation(qint64 stationId, QJsonObject body) {
    // The numeric id is written in decimal straight into the path, with no ApiConfig helper.
    return _send("PUT", "/api/polling-stations/" + QByteArray::number(stationId), true, body);
}

QCoro::Task<ApiResponse> ApiService::getUsers(int page, QString role, QString search) {
    return _send("GET", "/api/users?" + _literalQuery(page, search) + "&role=" + _uriComponent(role), true);
}

QCoro::Task<ApiResponse> ApiService::getAllClerks() {
    return _send("GET", "/api/users/clerks", true);
}

QCoro::Task<ApiResponse> ApiService::createUser(QJsonObject body) {
    return _send("POST", "/api/users", true, without(body, QStringLiteral("is_active")));
}

QCoro::Task<ApiResponse> ApiService::updateUser(qint64 userId, QJsonObject body) {
    return _send("PUT", "/api/users/" + QByteArray::number(userId), true,
                 without(body, QStringLiteral("password")));
}

QCoro::Task<ApiResponse> ApiService::deleteUser(qint64 userId) {
    return _send("DELETE", "/api/users/" + QByteArray::number(userId), true);
}

QCoro::Task<ApiResponse> ApiService::getUserAssignedMeetings(qint64 userId) {
    return _send("GET", "/api/users/" + QByteArray::number(userId) + "/assigned-meetings", true);
}

QCoro::Task<ApiResponse> ApiService::assignMeetingsToUser(qint64 userId, QList<qint64> meetingIds) {
    return _send("POST", "/api/users/" + QByteArray::number(userId) + "/assign-meetings", true,
                 QJsonObject{{QStringLiteral("meeting_ids"), idList(meetingIds)}});
}

QCoro::Task<ApiService::Headers> ApiService::_getHeaders(bool authenticated) {
    // Both JSON headers go on every request, including GET and DELETE requests that carry no body.
    Headers headers{{"Content-Type", "application/json"}, {"Accept", "application/json"}};
    CredentialStore* store = Platform::current().credentialStore;
    // With no credential store, or with a missing or empty token, an authenticated request goes
    // out with no Authorization header at all.
    if (authenticated && store != nullptr) {
        const std::optional<QString> token = co_await store->read(QStringLiteral("access_token"));
        if (token && !token->isEmpty()) {
            headers.append({"Authorization", "Bearer " + token->toUtf8()});
        }
    }
    co_return headers;
}

QCoro::Task<ApiResponse> ApiService::_send(const QByteArray& method, const QByteArray& target,
                                           bool authenticated, const std::optional<QJsonObject>& body) {
    HttpRequest request;
    request.method = method;
    // The target is concatenated directly after the encoded base URL, so it must supply its own
    // leading '/'.
    request.url = QUrl(ApiConfig::current().baseUrl()).toEncoded() + target;
    if (body) {
        request.body = QJsonDocument(*body).toJson(QJsonDocument::Compact);
    }
    // _send is a plain function rather than a coroutine. Everything it needs from its reference
    // arguments is copied into `request` before it returns, and _dispatch takes the request by
    // value. The temporaries that callers build can therefore end with their statement.
    return _dispatch(std::move(request), authenticated);
}

QCoro::Task<ApiResponse> ApiService::_dispatch(HttpRequest request, bool authenticated) {
    request.headers = co_await _getHeaders(authenticated);
    // Reading the token waits; if the run ended meanwhile, its transport is gone with it.
    HttpTransport* http = Platform::current().http;
    // The transport is read after the header await rather than before it, so a run that ended
    // during the token read yields a failure response instead of a send.
    if (http == nullptr) {
        co_return ApiResponse::failure(
            QStringLiteral("The request was cancelled because the application is closing."));
    }
    const HttpReply reply = co_await http->send(std::move(request));
    co_return responseFor(reply);
}

QByteArray ApiService::_literalQuery(int page, const QString& search) {
    // The limit here is always kPageSize, so every list built this way asks for pages of 5 rows.
    return "page=" + QByteArray::number(page) + "&limit=" + QByteArray::number(kPageSize) +
           "&search=" + _uriComponent(search);
}

QByteArray ApiService::_uriComponent(const QString& value) {
    return QUrl::toPercentEncoding(value, QByteArrayLiteral("!*'()"));
}

QByteArray ApiService::_formQuery(const QList<QPair<QString, QString>>& parameters) {
    QByteArrayList written;
    for (const auto& [name, value] : parameters) {
        // Example: [("search", ""), ("page", "1")] gives "search&page=1".
        written.append(value.isEmpty() ? formComponent(name)
                                       : formComponent(name) + '=' + formComponent(value));
    }
    return written.join('&');
}
