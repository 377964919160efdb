/*
 * Runs ApiService calls against a scripted local HTTP server and checks that each status code,
 * body shape and transport failure becomes an ApiResponse with the expected success flag and
 * message. initTestCase binds the server and puts one shared network transport and one in-memory
 * credential store into Platform::current(). init reinstalls the server's base URL before every
 * test, because some tests point the config at a closed port, a TLS server or an impossible host.
 * Table rows script the server's reply, while transportFailureIsTranslated calls
 * NetworkHttpTransport::failureFor directly, so every network error class is reached without real
 * networking.
 */
#include <qcoro/qcorotask.h>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTcpServer>
#include <QtTest>

#include "api_config/api_config.h"
#include "framework/memory_credential_store.h"
#include "framework/network_http_transport.h"
#include "framework/platform.h"
#include "raw_http_server.h"
#include "self_signed_tls_server.h"
#include "services/api_service.h"
#include "utils/api_response_handler.h"

// Registers ApiFailure with the meta-type system so it can be a QTest data column read back with
// QFETCH.
Q_DECLARE_METATYPE(ApiFailure)

namespace {

// Expected user-facing texts shared by table rows and direct tests; QCOMPARE checks whole strings,
// so each must match the handler's text character for character.
const QString kRefused =
    QStringLiteral("The server refused the connection. It may be down or not accepting requests right now.");
const QString kUnreachable = QStringLiteral(
    "The server is unreachable from this network. Please check your connection and try again.");
const QString kLookup = QStringLiteral(
    "The server address could not be reached. Please confirm the server is available and try again.");
const QString kTimedOut =
    QStringLiteral("The request timed out while waiting for the server. Please try again.");
const QString kHandshake =
    QStringLiteral("A secure connection to the server could not be established. Please try again.");
const QString kHtml = QStringLiteral("Server appears offline or unreachable (HTML response received).");

// fromBaseUrl yields a variant of either an ApiConfig or an error text. On an error, QVERIFY2
// fails the test and returns from this helper, so std::get is never reached with the wrong
// alternative.
void installBaseUrl(const QString& baseUrl) {
    auto config = ApiConfig::fromBaseUrl(baseUrl);
    const QString* error = std::get_if<QString>(&config);
    QVERIFY2(error == nullptr, error ? qPrintable(*error) : "");
    ApiConfig::install(std::get<ApiConfig>(config));
}

}  // namespace

// Every way an answer or a connection can fail ends as one readable message; answers come from a real
// local socket.
class ApiResponseWireTest : public QObject {
    Q_OBJECT

private slots:
    // The server listens on a localhost port the system picks. Platform::current() is a shared
    // slot, so any test that swaps the transport must put _http back.
    void initTestCase() {
        QVERIFY(_server.listen());
        Platform::current().http = &_http;
        Platform::current().credentialStore = &_credentials;
    }

    // Runs before every test function and every data row, so a URL installed by an earlier test
    // never leaks into the next one. It also empties the recorded requests.
    void init() {
        installBaseUrl(_server.baseUrl());
        _server.requests.clear();
    }

    // Every row uses a plain application/json content type except the last, which declares a
    // charset.
    void answerBecomesEnvelopeOrMessage_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("success");
        QTest::addColumn<QString>("message");

        const QByteArray json = "application/json";
        auto row = [&](const char* name, int status, QByteArray body, bool success, QString message) {
            QTest::newRow(name) << status << json << body << success << message;
        };
        // Only the JSON boolean true counts as success: the text "true" and the number 1 both give
        // failure, and a body without the key is a failure that still carries its message
        // ("Done").
        row("success alone", 200, R"({"success": true})", true, "");
        row("no success key", 200, R"({"message":"Done"})", false, "Done");
        row("success as text", 200, R"({"success":"true","message":"x"})", false, "x");
        row("success as 1", 200, R"({"success":1})", false, "");
        // A null or absent message becomes an empty string, and it does not stop success.
        row("null message", 201, R"({"success":true,"message":null})", true, "");
        // A message of the wrong JSON type turns even a success:true body into a failure, and the
        // text names both the expected and the actual type.
        row("message of wrong type", 200, R"({"success": true, "message": 5})", false,
            QStringLiteral("Unexpected type for \"message\": expected text, got number"));
        // At status 200, an empty body, a non-object top level (list or number) and unparsable
        // JSON each get their own text.
        row("empty body", 200, "", false,
            QStringLiteral("Server returned an empty response. Please try again."));
        row("list", 200, "[1,2]", false, QStringLiteral("Server returned an unexpected response format."));
        row("number", 200, "5", false, QStringLiteral("Server returned an unexpected response format."));
        row("broken json", 200, R"({"success":tr)", false,
            QStringLiteral("Server returned invalid response format. Please try again later."));
        // HTML is recognised at any status and after leading blanks ("  \n <html>"), and it always
        // gives the offline text.
        row("html on 500", 500, "<!DOCTYPE html><html><body>Bad gateway</body></html>", false, kHtml);
        row("html on 200 after blanks", 200, "  \n <html></html>", false, kHtml);
        // A non-empty backend message wins over the status text, while an empty one gives the
        // generic text rather than the 404 text that a body without a message ("{}") gets.
        row("404 with backend message", 404, R"({"success":false,"message":"Meeting not found"})", false,
            QStringLiteral("Meeting not found"));
        row("404 with empty message", 404, R"({"success":false,"message":""})", false,
            QStringLiteral("An unexpected error occurred."));
        // For 422, message and error text join as "message: error". An error object contributes
        // its own message, an empty error text leaves the message alone, and a non-text message
        // discards the whole backend message, error included, in favour of the status text.
        row("422 message and error text", 422,
            R"({"success":false,"message":"Invalid data","error":"title is required"})", false,
            QStringLiteral("Invalid data: title is required"));
        row("422 error object alone", 422, R"({"success":false,"error":{"message":"phone is taken"}})", false,
            QStringLiteral("phone is taken"));
        row("422 empty error text", 422, R"({"success":false,"message":"Check input","error":""})", false,
            QStringLiteral("Check input"));
        row("422 non-text message drops backend message", 422, R"({"message":5,"error":"E"})", false,
            QStringLiteral("Validation error. Please review your input."));
        // A backend message that mentions a handshake is replaced by the fixed handshake text,
        // even at 500.
        row("backend message naming a handshake", 500,
            R"({"success":false,"message":"TLS handshake to db failed"})", false, kHandshake);
        // With a bare "{}" body, each listed status maps to a fixed text, and 502, 503 and 504
        // share one.
        row("400", 400, "{}", false, QStringLiteral("Bad request. Please check your input and try again."));
        row("401 not signed in", 401, "{}", false,
            QStringLiteral("Session expired or unauthenticated. Please log in again."));
        row("403", 403, "{}", false,
            QStringLiteral("Access forbidden. You do not have permission for this action."));
        row("404", 404, "{}", false, QStringLiteral("Requested resource not found."));
        row("422", 422, "{}", false, QStringLiteral("Validation error. Please review your input."));
        row("429", 429, "{}", false, QStringLiteral("Too many requests. Please wait and try again."));
        row("500", 500, "{}", false, QStringLiteral("Server error. Please try again later."));
        // The row name doubles as the status code through toInt.
        for (const char* name : {"502", "503", "504"}) {
            row(name, QByteArray(name).toInt(), "{}", false,
                QStringLiteral("Server temporarily unavailable. Please try again later."));
        }
        // Any other status, including 3xx, falls back to "Request failed with status N.". Even
        // with an empty body it does not get the empty-response text that status 200 gets.
        row("418 without body", 418, "", false, QStringLiteral("Request failed with status 418."));
        for (const char* name : {"302", "402", "405", "501", "505"}) {
            row(name, QByteArray(name).toInt(), "{}", false,
                QStringLiteral("Request failed with status %1.").arg(QString::fromLatin1(name)));
        }
        // The body byte \xe9 is é only in ISO-8859-1, so "café" comes out only if the declared
        // charset is honoured instead of UTF-8.
        QTest::newRow("declared charset")
            << 200 << QByteArray("application/json; charset=ISO-8859-1")
            << QByteArray("{\"success\":true,\"message\":\"caf\xe9\"}") << true << QStringLiteral("café");
    }

    // getProfile serves as an ordinary GET. QCoro::waitFor runs the event loop until the task
    // finishes, so the socket exchange happens inside that call.
    void answerBecomesEnvelopeOrMessage() {
        QFETCH(int, status);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(bool, success);
        QFETCH(QString, message);
        // The reply fields, in order, are action, status, content type and body.
        _server.setReply({ScriptedReply::Action::Answer, status, contentType, body});

        const ApiResponse response = QCoro::waitFor(ApiService::getProfile());

        QCOMPARE(response.success, success);
        QCOMPARE(response.message, message);
        // On failure, data and meta must be left undefined, not null or empty.
        if (!success) {
            QVERIFY(response.data.isUndefined());
            QVERIFY(response.meta.isUndefined());
        }
    }

    // On success, data and meta pass through unchanged (an object and a mixed array), an "error"
    // key is ignored, and a missing message stays empty.
    void dataAndMetaArriveUnchanged() {
        _server.setReply(ScriptedReply::json(
            200, R"({"success":true,"data":{"is_attended":1},"meta":[1,"two"],"error":"ignored"})"));

        const ApiResponse response = QCoro::waitFor(ApiService::toggleAttendeeAttendance(4));

        QVERIFY(response.success);
        QCOMPARE(response.message, QString());
        QCOMPARE(response.data, QJsonValue(QJsonObject{{QStringLiteral("is_attended"), 1}}));
        QCOMPARE(response.meta, QJsonValue(QJsonArray{1, QStringLiteral("two")}));
    }

    // A 401 that carries a backend message shows that message instead of the session-expired text
    // that row 101 gets from a bare "{}".
    void unauthorizedSignInShowsTheBackendMessage() {
        _server.setReply(ScriptedReply::json(401, R"({"success":false,"message":"Invalid credentials"})"));

        const ApiResponse response =
            QCoro::waitFor(ApiService::login(QStringLiteral("ann"), QStringLiteral("wrong")));

        QVERIFY(!response.success);
        QCOMPARE(response.message, QStringLiteral("Invalid credentials"));
    }

    void closedPortIsRefused() {
        // Binding and then closing a probe yields a localhost port with no listener, so the
        // connection attempt is refused.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        const quint16 port = probe.serverPort();
        probe.close();
        installBaseUrl(QStringLiteral("http://127.0.0.1:%1").arg(port));

        QCOMPARE(QCoro::waitFor(ApiService::getProfile()).message, kRefused);
    }

    // The client does not trust the self-signed certificate, so the TLS handshake fails and the
    // fixed handshake text is shown.
    void selfSignedCertificateFailsTheHandshake() {
        SelfSignedTlsServer tls;
        QVERIFY2(tls.start(), qPrintable(tls.error()));
        installBaseUrl(tls.baseUrl());

        const ApiResponse response = QCoro::waitFor(ApiService::getProfile());

        QVERIFY(!response.success);
        QCOMPARE(response.message, kHandshake);
    }

    void unknownHostFailsTheLookup() {
        // A name longer than DNS allows (255 characters) fails in the local resolver before any query
        // leaves the machine, so the lookup fails without touching a name server.
        const QString label(60, QLatin1Char('a'));
        // Five 60-character labels joined by four dots give 304 characters, and ".invalid" makes
        // 312, well past 255. Each label stays under the 63-character label limit, so only the
        // total length is at fault.
        const QString host = QStringList(5, label).join(QLatin1Char('.')) + QStringLiteral(".invalid");
        installBaseUrl(QStringLiteral("https://") + host);

        QCOMPARE(QCoro::waitFor(ApiService::getProfile()).message, kLookup);
    }

    // Close makes the server read the request and then drop the socket without writing. The
    // transport's own description follows the prefix and can vary, so only the prefix is checked.
    void connectionClosedWithoutAnswer() {
        _server.setReply({ScriptedReply::Action::Close});

        const ApiResponse response = QCoro::waitFor(ApiService::getProfile());

        QVERIFY(!response.success);
        QVERIFY2(response.message.startsWith(QLatin1String("Unable to reach the server: ")),
                 qPrintable(response.message));
    }

    void silentServerTimesOut() {
        // A local transport with a 1 ms transfer timeout, combined with a held request that is
        // never answered, forces a client-side timeout.
        NetworkHttpTransport impatient;
        impatient.setTransferTimeout(std::chrono::milliseconds(1));
        Platform::current().http = &impatient;
        _server.setReply({ScriptedReply::Action::Hold});

        const ApiResponse response = QCoro::waitFor(ApiService::getProfile());

        // The shared transport is restored before the comparison, so a failing QCOMPARE cannot
        // leave the stack-local transport installed after it is destroyed.
        Platform::current().http = &_http;
        QCOMPARE(response.message, kTimedOut);
    }

    // Each row gives an error code, the description Qt would report, and whether a transfer
    // timeout was configured, and these feed failureFor with no socket involved.
    void transportFailureIsTranslated_data() {
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("errorString");
        QTest::addColumn<bool>("transferTimeoutSet");
        QTest::addColumn<QString>("message");

        // The error is stored as int to fit the int column and is cast back before use.
        auto row = [](const char* name, QNetworkReply::NetworkError error, const char* errorString,
                      bool transferTimeoutSet, QString message) {
            QTest::newRow(name) << int(error) << QString::fromUtf8(errorString) << transferTimeoutSet
                                << message;
        };
        row("time-out", QNetworkReply::TimeoutError, "Connection timed out", false, kTimedOut);
        // OperationCanceledError counts as a timeout only when transferTimeoutSet is true.
        row("transfer time-out", QNetworkReply::OperationCanceledError, "Operation canceled", true,
            kTimedOut);
        row("host not found", QNetworkReply::HostNotFoundError, "Host api.example.org not found", false,
            kLookup);
        row("refused", QNetworkReply::ConnectionRefusedError, "Connection refused", false, kRefused);
        // UnknownNetworkError is split by its description: "Network unreachable" and "Host
        // unreachable" give the unreachable text, and any other description is kept behind the
        // "Unable to reach the server: " prefix.
        row("network unreachable", QNetworkReply::UnknownNetworkError, "Network unreachable", false,
            kUnreachable);
        row("host unreachable", QNetworkReply::UnknownNetworkError, "Host unreachable", false, kUnreachable);
        row("other socket failure", QNetworkReply::UnknownNetworkError, "Socket is not connected", false,
            QStringLiteral("Unable to reach the server: Socket is not connected"));
        // A handshake failure gives the handshake text from its error code alone, whatever the
        // description says.
        row("tls without the word", QNetworkReply::SslHandshakeFailedError,
            "The certificate is self-signed, and untrusted", false, kHandshake);
        // Other errors keep their description, except that a description about no Internet
        // connection gets a fixed text and an empty one gives the generic text.
        row("other failure unchanged", QNetworkReply::ProtocolFailure, "Data corrupted", false,
            QStringLiteral("Data corrupted"));
        row("no internet connection", QNetworkReply::ProtocolFailure, "No Internet connection detected",
            false, QStringLiteral("No internet connection. Please check your network and try again."));
        row("empty description", QNetworkReply::ProtocolFailure, "", false,
            QStringLiteral("An unexpected error occurred."));
    }

    void transportFailureIsTranslated() {
        QFETCH(int, error);
        QFETCH(QString, errorString);
        QFETCH(bool, transferTimeoutSet);
        QFETCH(QString, message);

        // failureFor builds the HttpReply the transport would hand back for that error. The host
        // name is passed so it can appear in a lookup description like the one in the
        // host-not-found row.
        const HttpReply reply =
            NetworkHttpTransport::failureFor(QNetworkReply::NetworkError(error), errorString,
                                             QStringLiteral("api.example.org"), transferTimeoutSet);
        // handleApiResponse yields a variant, and a transport failure must come out as the
        // ApiFailure alternative before its message is extracted.
        const auto handled = ApiResponseHandler::handleApiResponse(reply);

        QVERIFY(std::holds_alternative<ApiFailure>(handled));
        QCOMPARE(ApiResponseHandler::extractErrorMessage(std::get<ApiFailure>(handled)), message);
    }

    // extractErrorMessage trims whitespace. A message-kind failure keeps an "Exception: " prefix,
    // an other-kind failure loses it, and blank input becomes the generic text.
    void extractedMessageIsTrimmedAndNeverEmpty_data() {
        QTest::addColumn<ApiFailure>("failure");
        QTest::addColumn<QString>("message");
        QTest::newRow("message trimmed")
            << ApiFailure::message(QStringLiteral("  Not allowed \n")) << QStringLiteral("Not allowed");
        QTest::newRow("message keeps its words")
            << ApiFailure::message(QStringLiteral("Exception: kept")) << QStringLiteral("Exception: kept");
        QTest::newRow("other loses the marker")
            << ApiFailure::other(QStringLiteral(" Exception: bad digit ")) << QStringLiteral("bad digit");
        QTest::newRow("blank") << ApiFailure::message(QStringLiteral("  "))
                               << QStringLiteral("An unexpected error occurred.");
    }

    void extractedMessageIsTrimmedAndNeverEmpty() {
        QFETCH(ApiFailure, failure);
        QFETCH(QString, message);
        QCOMPARE(ApiResponseHandler::extractErrorMessage(failure), message);
    }

private:
    // One server, transport and credential store serve every test, so state carried between tests
    // is reset in init.
    RawHttpServer _server;
    NetworkHttpTransport _http;
    MemoryCredentialStore _credentials;
};

// QTEST_GUILESS_MAIN supplies the QCoreApplication whose event loop the sockets and waitFor need.
QTEST_GUILESS_MAIN(ApiResponseWireTest)
#include "api_response_wire_test.moc"
