/*
 * Drives SessionManager's watchdog on a TestPlatform, which gives a manual clock, a fake HTTP
 * transport, in-memory credential and key-value stores, a navigator and recorded dialogs. Each
 * test signs a user in by hand: it stores a token pair, sets the login flag and opens the
 * dashboard, and only then puts a SessionManager, whose start-up check acts at once. advance moves
 * the clock and settles so due timers and coroutines run. Results are read from request counts on
 * the refresh and logout paths, recorded expiry dialogs, the diagnostic log, and the last-activity
 * time kept in the key-value store.
 */
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "controllers/auth_controller.h"
#include "controllers/navigation_controller.h"
#include "framework/controller_registry.h"
#include "framework/diagnostic_log.h"
#include "jwt_test_tokens.h"
#include "routes/routes.h"
#include "services/session_manager.h"
#include "test_platform.h"

using namespace std::chrono_literals;

namespace {

const QByteArray kPost = "POST";
const QByteArray kRefreshPath = "/api/auth/refresh";
const QByteArray kLogoutPath = "/api/auth/logout";
// The manager keeps the last activity under this key as milliseconds since the epoch, the unit
// storeLastActivity writes and the tests read back.
const QString kLastActivityKey = QStringLiteral("session_last_activity");
// 2026-01-01 12:00:00 UTC: where every test's manual clock starts.
constexpr qint64 kStart = 1767268800;

// These must match exactly, since the decision rows compare the whole log with at most one of
// them.
const QString kRecentLine = QStringLiteral("✅ [SESSION] User was active recently: auto-refreshing token");
const QString kWarningLine =
    QStringLiteral("⚠️ [SESSION] Token expiring in < 1m and user is inactive: showing warning dialog");
const QString kProactiveLine =
    QStringLiteral("🔄 [SESSION] 5 minutes to expiry & active: auto-refreshing session proactively");

}  // namespace

// The watchdog, driven by a manual clock: a check runs at start-up and every 10 seconds after it.
class SessionManagerTest : public QObject {
    Q_OBJECT

private:
    // Rebuilt in init and dropped in cleanup, so no clock time, queued reply or stored value
    // carries over to the next test.
    std::unique_ptr<TestPlatform> _platform;
    QStringList _log;

    AuthController& auth() { return ControllerRegistry::instance().find<AuthController>(); }
    SessionManager& session() { return ControllerRegistry::instance().find<SessionManager>(); }
    FakeHttpTransport& http() { return _platform->http; }
    QDateTime now() const { return _platform->clock.now(); }

    // A token expiring `left` after the clock's current time (or after the start, before a test runs).
    QString tokenExpiringIn(std::chrono::seconds left) const {
        // Data functions run while _platform is null, so their tokens count from kStart. For
        // tokenExpiringIn(45s) that gives exp = kStart + 45, which is 45 s ahead once the fresh
        // clock starts at kStart.
        const qint64 base = _platform ? now().toSecsSinceEpoch() : kStart;
        return JwtTestTokens::token(QJsonObject{{QStringLiteral("exp"), double(base + left.count())}});
    }

    void storeLastActivity(std::chrono::minutes ago) {
        // For example, 6 minutes ago stores now minus 360000 ms.
        _platform->keyValues.writeInt(kLastActivityKey,
                                      now().toMSecsSinceEpoch() - std::chrono::milliseconds(ago).count());
    }

    // A signed-in user holding `accessToken`, then the watchdog started as at start-up.
    void startSignedIn(const QString& accessToken) {
        // Fetching the controller before any token is stored means nothing is restored, so the
        // test sets the login state itself below.
        AuthController& controller = auth();  // restores nothing: no token stored yet
        TestPlatform::settle();
        QCoro::waitFor(_platform->credentials.write(QStringLiteral("access_token"), accessToken));
        QCoro::waitFor(
            _platform->credentials.write(QStringLiteral("refresh_token"), QStringLiteral("refresh-1")));
        // The flag, the tokens and the dashboard route must all be in place before the manager is
        // put, because its start-up check reads them straight away.
        controller.isLoggedIn.set(true);
        _platform->navigator->offAllNamed(Routes::dashboard);
        ControllerRegistry::instance().put(std::make_unique<SessionManager>());
        // Lets the start-up check finish whatever it started, such as a refresh request or a
        // dialog.
        TestPlatform::settle();
    }

    void replyRefreshWith(const QString& accessToken) {
        // Queues a successful envelope with a new token pair for the next refresh POST.
        http().replyEnvelope(kPost, kRefreshPath, true, {},
                             QJsonObject{{QStringLiteral("accessToken"), accessToken},
                                         {QStringLiteral("refreshToken"), QStringLiteral("refresh-2")}});
    }

    void advance(std::chrono::milliseconds by) {
        // Timers due within the step fire on the manual clock, and settle then lets the coroutines
        // they resumed run on.
        _platform->clock.advance(by);
        TestPlatform::settle();
    }

    bool signedOut() {
        // Signed out means all three together: the login flag is cleared, the login route is
        // shown, and the access token is gone from the store.
        return !auth().isLoggedIn() && _platform->navigator->currentRoute() == Routes::login &&
               !QCoro::waitFor(_platform->credentials.read(QStringLiteral("access_token"))).has_value();
    }

    int expiryWarningsRecorded() const {
        // Only dialogs recorded with the kind "expiry" count, so other dialogs cannot pass for a
        // warning.
        return int(std::count_if(_platform->dialogs.shown.cbegin(), _platform->dialogs.shown.cend(),
                                 [](const auto& shown) { return shown.kind == QLatin1String("expiry"); }));
    }

private slots:
    void init() {
        _platform = std::make_unique<TestPlatform>();
        _log.clear();
        // The sink is set before any controller is built, so their start-up lines are captured.
        DiagnosticLog::setSink([this](const QString& line) { _log.append(line); });
        ControllerRegistry& registry = ControllerRegistry::instance();
        registry.lazyPut<AuthController>([] { return std::make_unique<AuthController>(); });
        registry.lazyPut<NavigationController>([] { return std::make_unique<NavigationController>(); });
    }

    void cleanup() {
        _platform.reset();
        // The platform goes first, then the sink is emptied, so lines logged outside a test do not
        // land in _log.
        DiagnosticLog::setSink({});
    }

    void checkDecidesByTimeLeftAndActivity_data() {
        QTest::addColumn<QString>("token");
        QTest::addColumn<int>("inactiveMinutes");  // -1: nothing stored, so start-up is the last activity
        QTest::addColumn<QString>("expected");     // "refresh", "warning", "sign-out" or "nothing"
        QTest::addColumn<QString>("logLine");

        // An expiry 45 s after the start, used by the padding rows, which need a raw payload
        // rather than a finished token.
        const QJsonObject soon{{QStringLiteral("exp"), double(kStart + 45)}};
        // Together the rows pin the rule. An expired or unreadable token signs out. With up to 60
        // s left, activity within 5 minutes (inclusive) refreshes and anything older shows the
        // warning. With up to 5 minutes left, recent activity refreshes proactively and older
        // activity does nothing. With more left, nothing happens.
        QTest::newRow("45 s left, active 4 min ago") << tokenExpiringIn(45s) << 4 << "refresh" << kRecentLine;
        QTest::newRow("45 s left, inactive 6 min") << tokenExpiringIn(45s) << 6 << "warning" << kWarningLine;
        QTest::newRow("45 s left, active exactly 5 min ago")
            << tokenExpiringIn(45s) << 5 << "refresh" << kRecentLine;
        QTest::newRow("45 s left, start-up counts when nothing is stored")
            << tokenExpiringIn(45s) << -1 << "refresh" << kRecentLine;
        QTest::newRow("3 min left, active") << tokenExpiringIn(180s) << 4 << "refresh" << kProactiveLine;
        QTest::newRow("3 min left, inactive 10 min") << tokenExpiringIn(180s) << 10 << "nothing" << QString();
        QTest::newRow("exactly 5 min left, active")
            << tokenExpiringIn(300s) << 1 << "refresh" << kProactiveLine;
        QTest::newRow("6 min left, active") << tokenExpiringIn(360s) << 1 << "nothing" << QString();
        QTest::newRow("exactly 60 s left, inactive")
            << tokenExpiringIn(60s) << 6 << "warning" << kWarningLine;
        QTest::newRow("expired 5 s ago") << tokenExpiringIn(-5s) << 1 << "sign-out" << QString();
        // An exp equal to the current time already counts as expired.
        QTest::newRow("expires now") << tokenExpiringIn(0s) << 1 << "sign-out" << QString();
        QTest::newRow("no exp") << JwtTestTokens::token(QJsonObject{{QStringLiteral("sub"), 1}}) << 1
                                << "sign-out" << QString();
        // Keeping sections 0 to 1 leaves header and payload without a signature, and a token of
        // two parts is rejected.
        QTest::newRow("two parts") << tokenExpiringIn(45s).section(QLatin1Char('.'), 0, 1) << 4 << "sign-out"
                                   << QString();
        // Appending ".x" makes four dot-separated parts, which is rejected too.
        QTest::newRow("four parts") << tokenExpiringIn(45s) + QStringLiteral(".x") << 4 << "sign-out"
                                    << QString();
        // An exp given as decimal text is still read as a time: 45 s left with 6 minutes of
        // inactivity gives the warning.
        QTest::newRow("exp as decimal text")
            << JwtTestTokens::token(QJsonObject{{QStringLiteral("exp"), QString::number(kStart + 45)}}) << 6
            << "warning" << kWarningLine;
        // Base64url payloads leaving a remainder of 2 or 3 characters modulo 4 need two or one "="
        // to decode. The decoder must add them, or these tokens would read as unreadable and sign
        // out.
        QTest::newRow("payload needing two padding characters")
            << JwtTestTokens::tokenWithPayloadRemainder(soon, 2) << 4 << "refresh" << kRecentLine;
        QTest::newRow("payload needing one padding character")
            << JwtTestTokens::tokenWithPayloadRemainder(soon, 3) << 4 << "refresh" << kRecentLine;
    }

    void checkDecidesByTimeLeftAndActivity() {
        QFETCH(QString, token);
        QFETCH(int, inactiveMinutes);
        QFETCH(QString, expected);
        QFETCH(QString, logLine);
        // With -1 nothing is stored, so the time the manager starts counts as the last activity.
        if (inactiveMinutes >= 0) {
            storeLastActivity(std::chrono::minutes(inactiveMinutes));
        }

        startSignedIn(token);

        // Each outcome is checked both ways, so a row cannot pass by setting off two actions at
        // once.
        QCOMPARE(http().countOf(kPost, kRefreshPath), expected == QLatin1String("refresh") ? 1 : 0);
        QCOMPARE(expiryWarningsRecorded(), expected == QLatin1String("warning") ? 1 : 0);
        QCOMPARE(http().countOf(kPost, kLogoutPath), expected == QLatin1String("sign-out") ? 1 : 0);
        QCOMPARE(signedOut(), expected == QLatin1String("sign-out"));
        QCOMPARE(_log, logLine.isEmpty() ? QStringList() : QStringList{logLine});
        if (expected == QLatin1String("warning")) {
            const auto left =
                std::chrono::duration_cast<std::chrono::seconds>(_platform->dialogs.lastExpiryTimeLeft);
            // 44 to 60 s covers the 45 s rows, with a second of slack, and the exactly-60 s row.
            QVERIFY(left >= 44s && left <= 60s);
        }
        // The warning flag may be set only on the warning path.
        QVERIFY(!session().warningShown() || expected == QLatin1String("warning"));
    }

    // Start-up stamps activity only when none is stored: the stamp from 10 minutes ago must
    // survive both in the manager and in the store.
    void startUpDoesNotOverwriteAnEarlierStoredActivity() {
        storeLastActivity(10min);
        const qint64 storedAt = *_platform->keyValues.readInt(kLastActivityKey);
        startSignedIn(tokenExpiringIn(3600s));
        QCOMPARE(session().lastActivity()->toMSecsSinceEpoch(), storedAt);
        QCOMPARE(*_platform->keyValues.readInt(kLastActivityKey), storedAt);
    }

    // While signed out, even an expired token leads to no logout. The manager still stamps
    // activity when it starts, which is 30 s before the final clock reading.
    void nothingHappensWhileSignedOut() {
        AuthController& controller = auth();
        QCoro::waitFor(_platform->credentials.write(QStringLiteral("access_token"), tokenExpiringIn(-10s)));
        Q_UNUSED(controller);
        ControllerRegistry::instance().put(std::make_unique<SessionManager>());
        advance(30s);
        QCOMPARE(http().countOf(kPost, kLogoutPath), 0);
        QCOMPARE(*_platform->keyValues.readInt(kLastActivityKey), now().addSecs(-30).toMSecsSinceEpoch());
    }

    void checksDoNothingWhileARefreshIsRunning() {
        // hold keeps the refresh reply pending, so the manager stays in its refreshing state
        // across later checks.
        http().hold(kPost, kRefreshPath);
        replyRefreshWith(tokenExpiringIn(3600s));
        startSignedIn(tokenExpiringIn(45s));
        QCOMPARE(http().countOf(kPost, kRefreshPath), 1);
        QVERIFY(session().isRefreshing());

        // 20 s spans two periodic checks, and none of them may request, warn or sign out while the
        // refresh is running.
        advance(20s);
        QCOMPARE(http().countOf(kPost, kRefreshPath), 1);
        QCOMPARE(expiryWarningsRecorded(), 0);
        QCOMPARE(http().countOf(kPost, kLogoutPath), 0);

        // Delivers the reply queued above. The refresh ends and stamps activity at the current
        // clock time.
        http().release(kPost, kRefreshPath);
        TestPlatform::settle();
        QVERIFY(!session().isRefreshing());
        // A successful refresh is activity.
        QCOMPARE(session().lastActivity(), now());
        QCOMPARE(*_platform->keyValues.readInt(kLastActivityKey), now().toMSecsSinceEpoch());
    }

    void sideBarRouteChangeCountsAsActivity() {
        storeLastActivity(10min);
        // Activity is 10 minutes old with 3 minutes left, so the start-up check does nothing.
        startSignedIn(tokenExpiringIn(180s));
        QCOMPARE(http().requests.size(), 0);

        advance(3s);
        // A route change through NavigationController stamps activity at the current time and
        // records the route.
        ControllerRegistry::instance().find<NavigationController>().setActiveRoute(Routes::meetings);
        QCOMPARE(session().lastActivity(), now());
        QCOMPARE(session().lastRoute(), Routes::meetings);
        QCOMPARE(*_platform->keyValues.readInt(kLastActivityKey), now().toMSecsSinceEpoch());

        // The periodic check 10 s after the start finds activity 7 s old with 170 s left, so it
        // refreshes proactively.
        advance(7s);
        QCOMPARE(http().countOf(kPost, kRefreshPath), 1);
    }

    // The first Active after the start is ignored. Only an Active that follows leaving the app,
    // here Hidden, counts as activity.
    void returnToForegroundCountsButFirstActivationDoesNot() {
        storeLastActivity(10min);
        startSignedIn(tokenExpiringIn(3600s));
        const QDateTime stored = *session().lastActivity();
        advance(1s);

        session().didChangeAppLifecycleState(Qt::ApplicationActive);
        QCOMPARE(session().lastActivity(), stored);
        session().didChangeAppLifecycleState(Qt::ApplicationHidden);
        QCOMPARE(session().lastActivity(), stored);
        session().didChangeAppLifecycleState(Qt::ApplicationActive);
        QCOMPARE(session().lastActivity(), now());
    }

    // After Stay logged in the refresh is put off by 100 ms. At 99 ms nothing has been sent, and
    // one more millisecond sends it.
    void stayLoggedInRefreshesAfterAHundredMilliseconds() {
        _platform->useWidgetDialogs();
        storeLastActivity(6min);
        startSignedIn(tokenExpiringIn(45s));
        QCOMPARE(_platform->topDialogName(), QStringLiteral("sessionExpiryDialog"));
        QVERIFY(session().warningShown());

        advance(10s);  // the warning blocks further checks
        QCOMPARE(_platform->openDialogCount(), 1);
        QCOMPARE(http().requests.size(), 0);

        // The reply is queued before the click so that the delayed refresh succeeds.
        replyRefreshWith(tokenExpiringIn(3600s));
        auto* stay =
            _platform->navigator->rootWidget()->findChild<QPushButton*>(QStringLiteral("stayLoggedInButton"));
        QVERIFY(stay);
        QTest::mouseClick(stay, Qt::LeftButton);
        TestPlatform::settle();
        QCOMPARE(_platform->openDialogCount(), 0);
        QVERIFY(!session().warningShown());
        advance(99ms);
        QCOMPARE(http().countOf(kPost, kRefreshPath), 0);
        advance(1ms);
        QCOMPARE(http().countOf(kPost, kRefreshPath), 1);
        QVERIFY(auth().isLoggedIn());
        QCOMPARE(session().lastActivity(), now());
        QCOMPARE(_platform->openDialogCount(), 0);
    }

    void failedRefreshAfterStayShowsErrorWhoseButtonSignsOut() {
        _platform->useWidgetDialogs();
        storeLastActivity(6min);
        startSignedIn(tokenExpiringIn(45s));
        // A failed envelope with status 400 makes the delayed refresh fail.
        http().replyEnvelope(kPost, kRefreshPath, false, QStringLiteral("Refresh token revoked"), {}, 400);

        QTest::mouseClick(
            _platform->navigator->rootWidget()->findChild<QPushButton*>(QStringLiteral("stayLoggedInButton")),
            Qt::LeftButton);
        // 100 ms lets the delayed refresh fire and fail, which opens the error dialog in place of
        // the warning.
        advance(100ms);

        QCOMPARE(_platform->topDialogName(), QStringLiteral("animatedErrorDialog"));
        auto* dialog =
            _platform->navigator->rootWidget()->findChild<QWidget*>(QStringLiteral("animatedErrorDialog"));
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("dialogTitle"))->text(),
                 QStringLiteral("Session Expired"));
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("dialogMessage"))->text(),
                 QStringLiteral("Failed to refresh your session. Please log in again."));
        QVERIFY(!session().isRefreshing());
        // The user stays signed in until the error dialog's button is pressed, and that button
        // signs out.
        QVERIFY(auth().isLoggedIn());

        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("dialogOkButton")), Qt::LeftButton);
        TestPlatform::settle();
        QVERIFY(signedOut());
        QCOMPARE(_platform->openDialogCount(), 0);
        QVERIFY(!session().warningShown());
    }

    // The warning counts down the 45 s that are left. At zero it signs out with one logout request
    // and closes.
    void countdownEndSignsOut() {
        _platform->useWidgetDialogs();
        storeLastActivity(6min);
        startSignedIn(tokenExpiringIn(45s));
        advance(45s);
        QVERIFY(signedOut());
        QCOMPARE(http().countOf(kPost, kLogoutPath), 1);
        QVERIFY(!session().warningShown());
        QCOMPARE(_platform->openDialogCount(), 0);
    }

    void activityWhileWarningIsShownClosesItAndNextCheckRefreshes() {
        _platform->useWidgetDialogs();
        storeLastActivity(6min);
        startSignedIn(tokenExpiringIn(45s));
        // This Active is the first activation and is ignored, and Inactive then leaves the app.
        // The Active after it is real activity and closes the warning.
        session().didChangeAppLifecycleState(Qt::ApplicationActive);
        session().didChangeAppLifecycleState(Qt::ApplicationInactive);
        QCOMPARE(_platform->openDialogCount(), 1);

        session().didChangeAppLifecycleState(Qt::ApplicationActive);
        TestPlatform::settle();
        QCOMPARE(_platform->openDialogCount(), 0);
        QVERIFY(!session().warningShown());

        // The next check finds fresh activity with 35 s left and refreshes instead of warning
        // again.
        advance(10s);
        QCOMPARE(http().countOf(kPost, kRefreshPath), 1);
        QCOMPARE(_platform->openDialogCount(), 0);
        QVERIFY(auth().isLoggedIn());
    }

    // Sign-in is done by hand so another dialog can be opened before the manager starts. While
    // that dialog is open the start-up warning is held back, and it comes at the first check after
    // back() closes it.
    void warningHeldBackByAnotherDialogComesAtTheNextCheck() {
        _platform->useWidgetDialogs();
        storeLastActivity(6min);
        AuthController& controller = auth();
        TestPlatform::settle();
        _platform->navigator->offAllNamed(Routes::dashboard);
        QCoro::waitFor(_platform->credentials.write(QStringLiteral("access_token"), tokenExpiringIn(45s)));
        controller.isLoggedIn.set(true);
        _platform->navigator->showDialog(new QLabel(QStringLiteral("other")), false);
        ControllerRegistry::instance().put(std::make_unique<SessionManager>());
        TestPlatform::settle();

        QCOMPARE(_platform->openDialogCount(), 1);
        QVERIFY(!session().warningShown());

        _platform->navigator->back();
        advance(10s);
        QCOMPARE(_platform->topDialogName(), QStringLiteral("sessionExpiryDialog"));
        QVERIFY(session().warningShown());
    }

    void signOutFromElsewhereWhileWarningIsShownLeavesTheWatchdogWorking() {
        _platform->useWidgetDialogs();
        storeLastActivity(6min);
        startSignedIn(tokenExpiringIn(45s));
        QVERIFY(session().warningShown());

        // Signing out through AuthController closes the open warning and clears its flag.
        QCoro::waitFor(auth().logout());
        TestPlatform::settle();
        QCOMPARE(_platform->openDialogCount(), 0);
        QVERIFY(!session().warningShown());

        // The next session's token has expired: the watchdog still acts on it.
        QCoro::waitFor(_platform->credentials.write(QStringLiteral("access_token"), tokenExpiringIn(-1s)));
        auth().isLoggedIn.set(true);
        advance(10s);
        // Two logouts: the one made by auth().logout() above and the one the watchdog makes for
        // the expired token.
        QCOMPARE(http().countOf(kPost, kLogoutPath), 2);
        QVERIFY(signedOut());
    }
};

// QTEST_MAIN, because the widget dialogs need a full application object.
QTEST_MAIN(SessionManagerTest)
#include "session_manager_test.moc"
