#include <qcoro/qcorotask.h>
#include <QtTest>

#include "api_config/api_config.h"
#include "controllers/auth_controller.h"
#include "framework/controller_registry.h"
#include "framework/network_http_transport.h"
#include "framework/platform.h"
#include "raw_http_server.h"
#include "routes/routes.h"
#include "services/api_service.h"
#include "test_platform.h"

namespace {

const QByteArray kExpired = R"({"success":false,"message":"Token expired"})";

int countOf(const QList<RecordedRequest>& requests, const QByteArray& target) {
    return int(std::count_if(requests.cbegin(), requests.cend(),
                             [&](const RecordedRequest& request) { return request.target == target; }));
}

}  // namespace

// A 401 answer signs out a signed-in user, and only then; answers come from a real local socket.
class SignOutOn401WireTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestPlatform> _platform;
    RawHttpServer _server;
    NetworkHttpTransport _http;

    AuthController& auth() { return ControllerRegistry::instance().find<AuthController>(); }

    std::optional<QString> stored(const QString& key) {
        return QCoro::waitFor(_platform->credentials.read(key));
    }

private slots:
    void initTestCase() { QVERIFY(_server.listen()); }

    void init() {
        ApiConfig::install(std::get<ApiConfig>(ApiConfig::fromBaseUrl(_server.baseUrl())));
        _platform = std::make_unique<TestPlatform>();
        Platform::current().http = &_http;
        ControllerRegistry::instance().lazyPut<AuthController>(
            [] { return std::make_unique<AuthController>(); });
        auth();  // before any route, as at start-up; no token stored, so nothing is restored
        _server.requests.clear();
        _server.setReply(ScriptedReply::json(401, kExpired));
    }

    void cleanup() { _platform.reset(); }

    void rejectedRequestWhileSignedInSignsOutOnce() {
        QCoro::waitFor(
            _platform->credentials.write(QStringLiteral("access_token"), QStringLiteral("access-1")));
        QCoro::waitFor(
            _platform->credentials.write(QStringLiteral("refresh_token"), QStringLiteral("refresh-1")));
        auth().isLoggedIn.set(true);
        auth().passwordController.set(QStringLiteral("secret"));
        _platform->navigator->offAllNamed(Routes::meetings);

        const ApiResponse response = QCoro::waitFor(ApiService::getMeetings(1, QString(), QString()));

        // The status is accepted and the body read as usual: the caller sees the backend's refusal.
        QVERIFY(!response.success);
        QCOMPARE(response.message, QStringLiteral("Token expired"));
        QTRY_COMPARE(_platform->navigator->currentRoute(), Routes::login);
        QVERIFY(!auth().isLoggedIn());
        QCOMPARE(auth().passwordController(), QString());
        QCOMPARE(stored(QStringLiteral("access_token")), std::nullopt);
        QCOMPARE(stored(QStringLiteral("refresh_token")), std::nullopt);
        // The sign-out's own request is refused with 401 too, and starts no second sign-out: one would be
        // under way now, since the 401 rule starts it while the first one waits for its answer.
        QVERIFY(!auth().isSigningOut());
        QCOMPARE(countOf(_server.requests, "/api/auth/logout"), 1);
        QCOMPARE(_server.requests.first().header("Authorization"), QByteArray("Bearer access-1"));
    }

    void rejectedRequestWhileSignedOutIsOnlyAMessage() {
        _platform->navigator->offAllNamed(Routes::login);
        auth().identifierController.set(QStringLiteral("amina"));
        auth().passwordController.set(QStringLiteral("wrong"));
        _server.setReply(ScriptedReply::json(401, R"({"success":false,"message":"Invalid credentials"})"));

        QVERIFY(!QCoro::waitFor(auth().login()));

        QCOMPARE(_platform->dialogs.shown.size(), 1);
        QCOMPARE(_platform->dialogs.shown.first().message, QStringLiteral("Invalid credentials"));
        QCOMPARE(_platform->dialogs.shown.first().title, QStringLiteral("Login Failed"));
        QVERIFY(!auth().isSigningOut());
        QCOMPARE(_server.requests.size(), 1);
        QCOMPARE(auth().passwordController(), QStringLiteral("wrong"));
    }
};

QTEST_MAIN(SignOutOn401WireTest)
#include "sign_out_on_401_wire_test.moc"
