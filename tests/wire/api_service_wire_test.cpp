/*
 * Checks the exact request each ApiService operation puts on the wire, as recorded by
 * RawHttpServer: method, target with its query encoding, headers and JSON body. initTestCase
 * installs the config and Platform slots once, since no test here changes the base URL. init
 * clears recorded requests, restores the default reply and removes any stored access token, so
 * each test decides its own authentication state. Operations are wrapped in std::function so a
 * data table can hold them; the main test stores a token, runs one operation and compares the
 * single recorded request with the row.
 */
#include <qcoro/qcorotask.h>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>
#include <functional>

#include "api_config/api_config.h"
#include "framework/memory_credential_store.h"
#include "framework/network_http_transport.h"
#include "framework/platform.h"
#include "raw_http_server.h"
#include "services/api_service.h"

using Operation = std::function<QCoro::Task<ApiResponse>()>;
// Registers Operation so the callable can travel through a QTest data column.
Q_DECLARE_METATYPE(Operation)

namespace {

QJsonObject json(const char* text) {
    // A malformed literal would give an empty object here rather than an error, because object()
    // on a non-object document is empty.
    return QJsonDocument::fromJson(text).object();
}

}  // namespace

// Every operation's request as the backend sees it: method, path and query bytes, headers and body.
class ApiServiceWireTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(_server.listen());
        // std::get assumes the server's own URL always parses into a config.
        ApiConfig::install(std::get<ApiConfig>(ApiConfig::fromBaseUrl(_server.baseUrl())));
        Platform::current().http = &_http;
        Platform::current().credentialStore = &_credentials;
    }

    void init() {
        _server.requests.clear();
        // The main test asserts success, so this default-constructed reply must answer with a
        // successful envelope.
        _server.setReply(ScriptedReply{});
        // Removing the token means tests that write none really run unauthenticated.
        QCoro::waitFor(_credentials.remove(QStringLiteral("access_token")));
    }

    void everyOperationSendsItsWireForm_data() {
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<bool>("authenticated");
        QTest::addColumn<QByteArray>("body");

        // The space and the ampersand expose two query encodings: "%20" and "%26" in most lists,
        // but "+" and "%26" for attendees.
        const QString search = QStringLiteral("a b&c");
        // Bodies are compared as parsed JSON, so key order and whitespace in these literals do not
        // matter.
        const QJsonObject meeting =
            json(R"({"title":"Ward review","description":"","venue":"Hall 2","meeting_date":"2025-03-05",)"
                 R"("status":"open"})");
        const QJsonObject attendee =
            json(R"({"meeting_id":7,"first_name":"Ann","middle_name":"","last_name":"Oduya",)"
                 R"("polling_station_id":null,"phone_number":"0712345678","notes":""})");
        const QJsonObject station =
            json(R"({"station_code":"PS-01","name":"Main Hall","constituency":"East","ward":"North",)"
                 R"("county":"Central"})");
        // newUser sets is_active and changedUser sets a password, and rows 488 and 493 show which
        // of the two fields each call strips.
        const QJsonObject newUser =
            json(R"({"first_name":"Ann","last_name":"Oduya","username":"ann","email":"ann@example.org",)"
                 R"("phone_number":"0712345678","role":"data_clerk","password":"s3cret!","is_active":true})");
        const QJsonObject changedUser =
            json(R"({"first_name":"Ann","last_name":"Oduya","username":"ann","email":"ann@example.org",)"
                 R"("phone_number":"0712345678","role":"admin","is_active":false,"password":"leaked"})");

        // An empty body means the request must carry zero body bytes.
        auto row = [](const char* name, Operation operation, const char* method, const char* target,
                      bool authenticated, const char* body = "") {
            QTest::newRow(name) << operation << QByteArray(method) << QByteArray(target) << authenticated
                                << QByteArray(body);
        };

        // The auth calls login, requestMfaCode, verifyMfa, refreshToken, forgotPassword and
        // resetPassword send no Authorization even though a token is stored; logout and getProfile
        // do send one.
        row(
            "login",
            [] { return ApiService::login(QStringLiteral("ann@example.org"), QStringLiteral("pw")); }, "POST",
            "/api/auth/login", false, R"({"identifier":"ann@example.org","password":"pw"})");
        // The channel comes first and the setup token second in the call, and both appear under
        // their own keys in the body.
        row(
            "requestMfaCode",
            [] { return ApiService::requestMfaCode(QStringLiteral("sms"), QStringLiteral("m1")); }, "POST",
            "/api/auth/mfa/request-code", false, R"({"mfaSetupToken":"m1","channel":"sms"})");
        row(
            "verifyMfa", [] { return ApiService::verifyMfa(QStringLiteral("123456"), QStringLiteral("m1")); },
            "POST", "/api/auth/mfa/verify", false, R"({"mfaSetupToken":"m1","code":"123456"})");
        row(
            "refreshToken", [] { return ApiService::refreshToken(QStringLiteral("r1")); }, "POST",
            "/api/auth/refresh", false, R"({"refreshToken":"r1"})");
        row(
            "logout", [] { return ApiService::logout(); }, "POST", "/api/auth/logout", true);
        row(
            "getProfile", [] { return ApiService::getProfile(); }, "GET", "/api/auth/profile", true);
        row(
            "forgotPassword", [] { return ApiService::forgotPassword(QStringLiteral("0712345678")); }, "POST",
            "/api/auth/forgot-password", false, R"({"identifier":"0712345678"})");
        row(
            "resetPassword",
            [] {
                return ApiService::resetPassword(QStringLiteral("654321"), QStringLiteral("n3w!"),
                                                 QStringLiteral("t1"));
            },
            "POST", "/api/auth/reset-password", false,
            R"({"resetToken":"t1","code":"654321","newPassword":"n3w!"})");
        row(
            "getSuperAdminDashboardMetrics", [] { return ApiService::getSuperAdminDashboardMetrics(); },
            "GET", "/api/dashboard/super-admin", true);
        row(
            "getAdminDashboardMetrics", [] { return ApiService::getAdminDashboardMetrics(); }, "GET",
            "/api/dashboard/admin", true);
        row(
            "getDataClerkDashboardMetrics", [] { return ApiService::getDataClerkDashboardMetrics(); }, "GET",
            "/api/dashboard/data-clerk", true);
        // getMeetings always sends limit=5, and empty filters still appear as "search=&status=".
        row(
            "getMeetings empty filters", [] { return ApiService::getMeetings(2, {}, {}); }, "GET",
            "/api/meetings?page=2&limit=5&search=&status=", true);
        row(
            "getMeetings search and status",
            [search] { return ApiService::getMeetings(1, search, QStringLiteral("open")); }, "GET",
            "/api/meetings?page=1&limit=5&search=a%20b%26c&status=open", true);
        // In getMeetings, letters, digits and ~!*'()-_. stay literal, while + / ? # = % and the
        // space are percent-encoded and non-ASCII letters become their UTF-8 bytes.
        row(
            "getMeetings URI-component encoding",
            [] { return ApiService::getMeetings(1, QStringLiteral("Ünï ~!*'()-_.+/?#=%"), {}); }, "GET",
            "/api/meetings?page=1&limit=5&search=%C3%9Cn%C3%AF%20~!*'()-_.%2B%2F%3F%23%3D%25&status=", true);
        // The numeric overload and the text overload give the same path shape.
        row(
            "getMeetingDetails number", [] { return ApiService::getMeetingDetails(7); }, "GET",
            "/api/meetings/7", true);
        row(
            "getMeetingDetails route text",
            [] { return ApiService::getMeetingDetails(QStringLiteral("42")); }, "GET", "/api/meetings/42",
            true);
        // Text ids are encoded as a single path segment, so "/" and "?" become %2F and %3F instead
        // of adding a segment or starting a query.
        row(
            "getMeetingDetails text stays one segment",
            [] { return ApiService::getMeetingDetails(QStringLiteral("4/close?x")); }, "GET",
            "/api/meetings/4%2Fclose%3Fx", true);
        row(
            "createMeeting", [meeting] { return ApiService::createMeeting(meeting); }, "POST",
            "/api/meetings", true, QJsonDocument(meeting).toJson());
        row(
            "closeMeeting", [] { return ApiService::closeMeeting(7); }, "POST", "/api/meetings/7/close",
            true);
        row(
            "deleteMeeting", [] { return ApiService::deleteMeeting(7); }, "DELETE", "/api/meetings/7", true);
        row(
            "assignMeetingClerks",
            [] {
                return ApiService::assignMeetingClerks(7, {3, 14});
            },
            "POST", "/api/meetings/7/assign-clerks", true, R"({"clerk_ids":[3,14]})");
        // getMeetingAttendees takes (meeting, status, page, search) but sends search before
        // attendanceStatus. limit is 10, and an empty search is written bare, without "=".
        row(
            "getMeetingAttendees bare search",
            [] { return ApiService::getMeetingAttendees(7, QStringLiteral("all"), 1, {}); }, "GET",
            "/api/attendees/meeting/7?page=1&limit=10&search&attendanceStatus=all", true);
        // Here the space becomes "+", unlike getMeetings.
        row(
            "getMeetingAttendees form encoding",
            [search] {
                return ApiService::getMeetingAttendees(7, QStringLiteral("not_attended"), 3, search);
            },
            "GET", "/api/attendees/meeting/7?page=3&limit=10&search=a+b%26c&attendanceStatus=not_attended",
            true);
        // Form encoding also escapes !*'() and keeps only letters, digits and ~-_. literal.
        row(
            "getMeetingAttendees form encoding of every class",
            [] {
                return ApiService::getMeetingAttendees(7, QStringLiteral("attended"), 1,
                                                       QStringLiteral("Ünï ~!*'()-_.+/?#=%"));
            },
            "GET",
            "/api/attendees/meeting/"
            "7?page=1&limit=10&search=%C3%9Cn%C3%AF+~%21%2A%27%28%29-_.%2B%2F%3F%23%3D%25"
            "&attendanceStatus=attended",
            true);
        row(
            "registerAttendee", [attendee] { return ApiService::registerAttendee(attendee); }, "POST",
            "/api/attendees", true, QJsonDocument(attendee).toJson());
        row(
            "updateAttendee", [attendee] { return ApiService::updateAttendee(9, attendee); }, "PUT",
            "/api/attendees/9", true, QJsonDocument(attendee).toJson());
        // PATCH with no body at all.
        row(
            "toggleAttendeeAttendance", [] { return ApiService::toggleAttendeeAttendance(9); }, "PATCH",
            "/api/attendees/9/toggle-attendance", true);
        row(
            "getPollingStations", [search] { return ApiService::getPollingStations(1, search); }, "GET",
            "/api/polling-stations?page=1&limit=5&search=a%20b%26c", true);
        row(
            "getAllPollingStations", [] { return ApiService::getAllPollingStations(); }, "GET",
            "/api/polling-stations/all", true);
        row(
            "createPollingStation", [station] { return ApiService::createPollingStation(station); }, "POST",
            "/api/polling-stations", true, QJsonDocument(station).toJson());
        row(
            "updatePollingStation", [station] { return ApiService::updatePollingStation(5, station); }, "PUT",
            "/api/polling-stations/5", true, QJsonDocument(station).toJson());
        row(
            "getUsers", [search] { return ApiService::getUsers(4, QStringLiteral("data_clerk"), search); },
            "GET", "/api/users?page=4&limit=5&search=a%20b%26c&role=data_clerk", true);
        row(
            "getUsers empty filters", [] { return ApiService::getUsers(1, {}, {}); }, "GET",
            "/api/users?page=1&limit=5&search=&role=", true);
        row(
            "getAllClerks", [] { return ApiService::getAllClerks(); }, "GET", "/api/users/clerks", true);
        // createUser drops is_active and keeps the password.
        row(
            "createUser sends password and no is_active",
            [newUser] { return ApiService::createUser(newUser); }, "POST", "/api/users", true,
            R"({"first_name":"Ann","last_name":"Oduya","username":"ann","email":"ann@example.org",)"
            R"("phone_number":"0712345678","role":"data_clerk","password":"s3cret!"})");
        // updateUser drops the password and keeps is_active, so a stray password is never sent on
        // update.
        row(
            "updateUser sends is_active and no password",
            [changedUser] { return ApiService::updateUser(3, changedUser); }, "PUT", "/api/users/3", true,
            R"({"first_name":"Ann","last_name":"Oduya","username":"ann","email":"ann@example.org",)"
            R"("phone_number":"0712345678","role":"admin","is_active":false})");
        row(
            "deleteUser", [] { return ApiService::deleteUser(3); }, "DELETE", "/api/users/3", true);
        row(
            "getUserAssignedMeetings", [] { return ApiService::getUserAssignedMeetings(3); }, "GET",
            "/api/users/3/assigned-meetings", true);
        row(
            "assignMeetingsToUser",
            [] {
                return ApiService::assignMeetingsToUser(3, {1, 2});
            },
            "POST", "/api/users/3/assign-meetings", true, R"({"meeting_ids":[1,2]})");
    }

    void everyOperationSendsItsWireForm() {
        QFETCH(Operation, operation);
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, target);
        QFETCH(bool, authenticated);
        QFETCH(QByteArray, body);
        // A token is stored for every row, so the Authorization check separates the operations
        // that attach it from those that must not.
        QCoro::waitFor(_credentials.write(QStringLiteral("access_token"), QStringLiteral("tok-1")));

        const ApiResponse response = QCoro::waitFor(operation());

        QVERIFY2(response.success, qPrintable(response.message));
        // Exactly one request proves there is no retry or extra call per operation.
        QCOMPARE(_server.requests.size(), 1);
        const RecordedRequest& request = _server.requests.first();
        QCOMPARE(request.method, method);
        QCOMPARE(request.target, target);
        // Content-Type is application/json on every request, even on bodiless GET and DELETE.
        QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(request.header("Accept"), QByteArray("application/json"));
        QCOMPARE(request.header("Authorization"), authenticated ? QByteArray("Bearer tok-1") : QByteArray());
        // header() returns empty bytes for a missing header, so hasHeader is needed to tell an
        // absent header from an empty one.
        QCOMPARE(request.hasHeader("Authorization"), authenticated);
        if (body.isEmpty()) {
            QCOMPARE(request.body, QByteArray());
        } else {
            QJsonParseError error;
            const QJsonDocument sent = QJsonDocument::fromJson(request.body, &error);
            // The raw body must parse cleanly before it is compared structurally with the expected
            // JSON.
            QCOMPARE(error.error, QJsonParseError::NoError);
            QCOMPARE(sent, QJsonDocument::fromJson(body));
        }
    }

    void authenticatedRequestWithoutStoredTokenHasNoAuthorization_data() {
        // A null QString means nothing is written, while an empty one stores an empty token, and
        // both must leave out Authorization.
        QTest::addColumn<QString>("storedToken");
        QTest::newRow("nothing stored") << QString();
        QTest::newRow("empty token stored") << QStringLiteral("");
    }

    void authenticatedRequestWithoutStoredTokenHasNoAuthorization() {
        QFETCH(QString, storedToken);
        // isNull, not isEmpty, separates the two rows, since both values are empty.
        if (!storedToken.isNull()) {
            QCoro::waitFor(_credentials.write(QStringLiteral("access_token"), storedToken));
        }

        QCoro::waitFor(ApiService::getProfile());

        QCOMPARE(_server.requests.size(), 1);
        const RecordedRequest& request = _server.requests.first();
        QVERIFY(!request.hasHeader("Authorization"));
        QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(request.header("Accept"), QByteArray("application/json"));
    }

    // A token changed between two calls shows up in the second request, so the token is read at
    // send time rather than kept from the first call.
    void eachRequestReadsTheTokenStoredAtThatMoment() {
        QCoro::waitFor(_credentials.write(QStringLiteral("access_token"), QStringLiteral("first")));
        QCoro::waitFor(ApiService::getProfile());
        QCoro::waitFor(_credentials.write(QStringLiteral("access_token"), QStringLiteral("refreshed")));
        QCoro::waitFor(ApiService::getProfile());

        QCOMPARE(_server.requests.size(), 2);
        QCOMPARE(_server.requests[0].header("Authorization"), QByteArray("Bearer first"));
        QCOMPARE(_server.requests[1].header("Authorization"), QByteArray("Bearer refreshed"));
    }

    void bodyIsUtf8Json() {
        QCoro::waitFor(ApiService::login(QStringLiteral("zoë@example.org"), QStringLiteral("pässwörd")));

        QCOMPARE(_server.requests.size(), 1);
        const QJsonObject sent = QJsonDocument::fromJson(_server.requests.first().body).object();
        QCOMPARE(sent.value(QLatin1String("identifier")).toString(), QStringLiteral("zoë@example.org"));
        QVERIFY(_server.requests.first().body.contains("p\xc3\xa4ssw\xc3\xb6rd"));
    }

    // The default reply is replaced by an envelope with data and meta to check how the parsed
    // response reaches the caller.
    void answerReachesTheCallerAsEnvelope() {
        _server.setReply(ScriptedReply::json(
            200,
            R"({"success":true,"message":"Loaded","data":[{"id":1}],"meta":{"total":11,"totalPages":3}})"));

        const ApiResponse response = QCoro::waitFor(ApiService::getMeetings(1, {}, {}));

        QVERIFY(response.success);
        QCOMPARE(response.message, QStringLiteral("Loaded"));
        QCOMPARE(response.data.toArray().first().toObject().value(QLatin1String("id")).toInt(), 1);
        QCOMPARE(response.meta.toObject().value(QLatin1String("totalPages")).toInt(), 3);
    }

    // Hold parks each socket without answering, so both requests stay in flight at once.
    void requestsInFlightTogetherEachGetTheirAnswer() {
        _server.setReply({ScriptedReply::Action::Hold});
        QSignalSpy recorded(&_server, &RawHttpServer::requestRecorded);
        auto first = ApiService::getAllClerks();
        auto second = ApiService::getAllPollingStations();
        // Waiting until both requests are recorded ensures answerHeld reaches both sockets;
        // otherwise a late second request would stay held. wait fails the test if no signal
        // arrives within its default timeout.
        while (recorded.size() < 2) {
            QVERIFY(recorded.wait());
        }

        // One reply goes to every held socket, so both callers expect the same message.
        _server.answerHeld(ScriptedReply::json(200, R"({"success":true,"message":"held"})"));

        QCOMPARE(QCoro::waitFor(first).message, QStringLiteral("held"));
        QCOMPARE(QCoro::waitFor(second).message, QStringLiteral("held"));
    }

private:
    // These members are shared by all tests and reset in init.
    RawHttpServer _server;
    NetworkHttpTransport _http;
    MemoryCredentialStore _credentials;
};

QTEST_GUILESS_MAIN(ApiServiceWireTest)
#include "api_service_wire_test.moc"
