/*
 * Drives AuthController end to end against a fresh TestPlatform per test. The platform provides a
 * fake HTTP transport with queued reply envelopes and held or failed requests, a fake credential
 * store, a dialog service that records what it shows, a navigator and a clock the test advances by
 * hand. Each test queues replies first, fills the controller's field controllers, runs an
 * operation through finish and then checks the requests sent, stored tokens, controller flags,
 * dialogs and current route. Held requests let a test act while a reply is outstanding, to show
 * that answers arriving after a sign-in or a sign-out are dropped.
 */
#include <QJsonObject>
#include <QtTest>
#include <functional>

#include "controllers/auth_controller.h"
#include "framework/controller_registry.h"
#include "framework/diagnostic_log.h"
#include "framework/platform.h"
#include "routes/routes.h"
#include "test_platform.h"
#include "utils/phone_validator.h"

using namespace std::chrono_literals;

namespace {

// Method and path pairs that the fake transport matches queued replies and recorded requests
// against.
const QByteArray kPost = "POST";
const QByteArray kGet = "GET";
const QByteArray kLoginPath = "/api/auth/login";
const QByteArray kRequestCodePath = "/api/auth/mfa/request-code";
const QByteArray kVerifyPath = "/api/auth/mfa/verify";
const QByteArray kLogoutPath = "/api/auth/logout";
const QByteArray kRefreshPath = "/api/auth/refresh";
const QByteArray kProfilePath = "/api/auth/profile";
const QByteArray kForgotPath = "/api/auth/forgot-password";
const QByteArray kResetPath = "/api/auth/reset-password";

// A backend user object; the username is the only field tests vary, to tell which answer set the
// current user.
QJsonObject userJson(const QString& username = QStringLiteral("amina")) {
    return {{QStringLiteral("id"), 7},
            {QStringLiteral("username"), username},
            {QStringLiteral("first_name"), QStringLiteral("Amina")},
            {QStringLiteral("last_name"), QStringLiteral("Otieno")},
            {QStringLiteral("role"), QStringLiteral("admin")}};
}

// A successful sign-in payload with both tokens and a user, used as the answer to login and to
// second-factor verification.
QJsonObject signedInData() {
    return {{QStringLiteral("accessToken"), QStringLiteral("access-1")},
            {QStringLiteral("refreshToken"), QStringLiteral("refresh-1")},
            {QStringLiteral("user"), userJson()}};
}

// A sign-in answer that asks for a second factor instead of giving tokens, with the masked
// destinations the dialogs show.
QJsonObject mfaData() {
    return {{QStringLiteral("mfaRequired"), true},
            {QStringLiteral("mfaSetupToken"), QStringLiteral("setup-1")},
            {QStringLiteral("maskedEmail"), QStringLiteral("a***@example.org")},
            {QStringLiteral("maskedPhone"), QStringLiteral("07******78")}};
}

// Blocks on the fake store's read; it yields std::nullopt when the key is absent, which the
// sign-out and refusal tests compare against.
std::optional<QString> stored(TestPlatform& platform, const QString& key) {
    auto read = platform.credentials.read(key);
    return QCoro::waitFor(read);
}

// Writes straight into the fake store, standing for a token kept from an earlier run.
void store(TestPlatform& platform, const QString& key, const QString& value) {
    auto write = platform.credentials.write(key, value);
    QCoro::waitFor(write);
}

// Runs the task to its end in a nested event loop and returns its value, so checks follow in
// order; tests release held requests and press dialogs before calling it on operations that wait
// for them.
template <typename T>
T finish(QCoro::Task<T>&& task) {
    return QCoro::waitFor(std::move(task));
}

}  // namespace

class AuthControllerTest : public QObject {
    Q_OBJECT

private:
    // Recreated in init and destroyed in cleanup, so each test starts with empty fakes and a new
    // clock.
    std::unique_ptr<TestPlatform> _platform;
    QStringList _log;

    // The first find after lazyPut builds the controller through the factory registered in init;
    // later calls return the same instance, so state set through one call is seen by the next.
    AuthController& auth() { return ControllerRegistry::instance().find<AuthController>(); }
    FakeHttpTransport& http() { return _platform->http; }
    QList<FakeDialogService::Shown>& shown() { return _platform->dialogs.shown; }

    // Signs in through the second factor up to the verification dialog.
    void reachVerification(const QString& channel) {
        http().replyEnvelope(kPost, kLoginPath, true, {}, mfaData());
        http().replyEnvelope(kPost, kRequestCodePath, true, QStringLiteral("Code sent"));
        auth().identifierController.set(QStringLiteral("amina"));
        auth().passwordController.set(QStringLiteral("secret"));
        QVERIFY(finish(auth().login()));
        QVERIFY(finish(auth().requestMfaCode(channel)));
    }

private slots:
    void init() {
        _platform = std::make_unique<TestPlatform>();
        _log.clear();
        // Every diagnostic line goes into _log, so tests can count what was logged, such as the
        // single SMS reader line.
        DiagnosticLog::setSink([this](const QString& line) { _log.append(line); });
        ControllerRegistry::instance().lazyPut<AuthController>(
            [] { return std::make_unique<AuthController>(); });
        // Built before any route exists, as at start-up, so that it lives for the whole test. Its onInit
        // finds no stored token and sends nothing.
        auth();
        // Lets anything the controller's onInit started finish before the test queues its replies.
        TestPlatform::settle();
        // Every test starts on the login route, which the refusal and restore checks compare
        // against.
        _platform->navigator->toNamed(Routes::login);
    }

    // The sink is cleared after the platform is gone, so no later log line reaches the lambda that
    // holds this test object.
    void cleanup() {
        _platform.reset();
        DiagnosticLog::setSink({});
    }

    // Each row names an operation, the two field values, and the error dialog's message and title.
    // The "-no-token" operations leave the pending token unset, so they fail on that alone.
    void localChecksRefuseWithoutRequest_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");

        const QString validation = QStringLiteral("Validation Error");
        const QString signIn =
            QStringLiteral("Please enter your email, username, or phone number, and your password.");
        // The phone message is taken from PhoneValidator itself, so the test follows its wording;
        // if the validator accepted 12345 the empty fallback would fail the non-empty check below.
        const QString badPhone =
            PhoneValidator::validateLocalPhone(QStringLiteral("12345")).value_or(QString());
        QTest::newRow("login, empty identifier") << "login"
                                                 << ""
                                                 << "pw" << signIn << validation;
        QTest::newRow("login, blank password") << "login"
                                               << "amina"
                                               << "   " << signIn << validation;
        // The identifier has blanks around 12345, so it is trimmed and still judged as a phone
        // number.
        QTest::newRow("login, short phone") << "login"
                                            << " 12345 "
                                            << "pw" << badPhone << QStringLiteral("Invalid Phone Number");
        QTest::newRow("verify, blank code") << "verify"
                                            << "  "
                                            << ""
                                            << "Please enter the 6-digit verification code." << validation;
        // A missing second-factor token gives the same message as a blank code.
        QTest::newRow("verify, no pending second factor")
            << "verify-no-token"
            << "123456"
            << ""
            << "Please enter the 6-digit verification code." << validation;
        QTest::newRow("reset step 1, empty")
            << "forgot"
            << " "
            << ""
            << "Please enter your registered email, username, or phone number." << validation;
        QTest::newRow("reset step 1, short phone")
            << "forgot"
            << "12345"
            << "" << badPhone << QStringLiteral("Invalid Phone Number");
        const QString both = QStringLiteral("Please provide both the reset code and your new password.");
        QTest::newRow("reset step 2, blank password") << "reset"
                                                      << "123456"
                                                      << "   " << both << validation;
        QTest::newRow("reset step 2, empty code") << "reset"
                                                  << ""
                                                  << "NewPass1" << both << validation;
        // A missing reset token is likewise reported as a missing code or password.
        QTest::newRow("reset step 2, no reset token") << "reset-no-token"
                                                      << "123456"
                                                      << "NewPass1" << both << validation;
    }

    void localChecksRefuseWithoutRequest() {
        QFETCH(QString, operation);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, message);
        QFETCH(QString, title);
        QVERIFY(!message.isEmpty());

        AuthController& controller = auth();
        bool result = true;
        if (operation == QLatin1String("login")) {
            controller.identifierController.set(first);
            controller.passwordController.set(second);
            result = finish(controller.login());
        } else if (operation.startsWith(QLatin1String("verify"))) {
            // Only the plain "verify" and "reset" operations set a pending token; their
            // "-no-token" variants rely on the controller having none.
            if (operation == QLatin1String("verify")) {
                controller.mfaSetupToken.set(QStringLiteral("setup-1"));
            }
            controller.mfaCodeController.set(first);
            result = finish(controller.verifyMfa());
        } else if (operation == QLatin1String("forgot")) {
            controller.resetIdentifierController.set(first);
            result = finish(controller.initiateForgotPassword());
        } else {
            if (operation == QLatin1String("reset")) {
                controller.resetToken.set(QStringLiteral("reset-1"));
            }
            controller.resetCodeController.set(first);
            controller.newPasswordController.set(second);
            result = finish(controller.verifyResetCodeAndUpdatePassword());
        }

        // A local refusal returns false, shows exactly one error dialog, sends no request and
        // leaves every busy flag off.
        QVERIFY(!result);
        QCOMPARE(shown().size(), 1);
        QCOMPARE(shown().first().kind, QStringLiteral("error"));
        QCOMPARE(shown().first().message, message);
        QCOMPARE(shown().first().title, title);
        QCOMPARE(http().requests.size(), 0);
        QVERIFY(!controller.isLoading() && !controller.isVerifyingMfa() && !controller.isResettingPassword());
    }

    // The first reset step shares the title "Request Failed" with the code request.
    void backendRefusalsShowTheirMessageUnderTheOperationTitle_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("sign-in") << "login" << kLoginPath << "Login Failed";
        QTest::newRow("code request") << "request" << kRequestCodePath << "Request Failed";
        QTest::newRow("verification") << "verify" << kVerifyPath << "Verification Failed";
        QTest::newRow("reset step 1") << "forgot" << kForgotPath << "Request Failed";
        QTest::newRow("reset step 2") << "reset" << kResetPath << "Reset Failed";
    }

    void backendRefusalsShowTheirMessageUnderTheOperationTitle() {
        QFETCH(QString, operation);
        QFETCH(QByteArray, path);
        QFETCH(QString, title);
        // A 401 during sign-in, verification or reset is only a message: nobody is signed in to sign out.
        http().replyEnvelope(kPost, path, false, QStringLiteral("Invalid credentials"), {}, 401);

        // Every field is filled with a valid value, both pending tokens included, so each
        // operation passes its local checks and reaches the backend.
        AuthController& controller = auth();
        controller.identifierController.set(QStringLiteral("amina"));
        controller.passwordController.set(QStringLiteral("secret"));
        controller.mfaSetupToken.set(QStringLiteral("setup-1"));
        controller.mfaCodeController.set(QStringLiteral("123456"));
        controller.resetIdentifierController.set(QStringLiteral("amina@example.org"));
        controller.resetToken.set(QStringLiteral("reset-1"));
        controller.resetCodeController.set(QStringLiteral("123456"));
        controller.newPasswordController.set(QStringLiteral("NewPass1"));

        bool result = true;
        if (operation == QLatin1String("login")) {
            result = finish(controller.login());
        } else if (operation == QLatin1String("request")) {
            result = finish(controller.requestMfaCode(QStringLiteral("email")));
        } else if (operation == QLatin1String("verify")) {
            result = finish(controller.verifyMfa());
        } else if (operation == QLatin1String("forgot")) {
            result = finish(controller.initiateForgotPassword());
        } else {
            result = finish(controller.verifyResetCodeAndUpdatePassword());
        }

        QVERIFY(!result);
        // Exactly one request was sent, so the 401 is not retried.
        QCOMPARE(http().countOf(kPost, path), 1);
        QCOMPARE(shown().size(), 1);
        QCOMPARE(shown().first().message, QStringLiteral("Invalid credentials"));
        QCOMPARE(shown().first().title, title);
        QVERIFY(!controller.isLoading() && !controller.isRequestingMfaCode() &&
                !controller.isVerifyingMfa() && !controller.isResettingPassword());
        // The user stays on the login route after the refusal.
        QCOMPARE(_platform->navigator->currentRoute(), Routes::login);
        // A failed code request does not start the wait before another code may be asked for.
        QVERIFY(controller.canResendCode());
    }

    void signInWithoutSecondFactorStoresTokensAndOpensDashboard() {
        http().replyEnvelope(kPost, kLoginPath, true, {}, signedInData());
        AuthController& controller = auth();
        // Blanks around both values are trimmed before sending, as the body check below shows.
        controller.identifierController.set(QStringLiteral("  amina@example.org "));
        controller.passwordController.set(QStringLiteral(" secret "));

        auto running = controller.login();
        // The busy flag is already set when login() hands back its task, before the reply is
        // handled.
        QVERIFY(controller.isLoading());
        QVERIFY(finish(std::move(running)));

        QVERIFY(!controller.isLoading());
        QCOMPARE(http().lastBody(kPost, kLoginPath),
                 (QJsonObject{{QStringLiteral("identifier"), QStringLiteral("amina@example.org")},
                              {QStringLiteral("password"), QStringLiteral("secret")}}));
        QCOMPARE(stored(*_platform, QStringLiteral("access_token")), QStringLiteral("access-1"));
        QCOMPARE(stored(*_platform, QStringLiteral("refresh_token")), QStringLiteral("refresh-1"));
        QVERIFY(controller.isLoggedIn());
        QCOMPARE(controller.currentUser()->username, QStringLiteral("amina"));
        QCOMPARE(_platform->navigator->currentRoute(), Routes::dashboard);
        // The dashboard replaces the history, so back cannot return to the login screen.
        QVERIFY(!_platform->navigator->canGoBack());
        QVERIFY(shown().isEmpty());
    }

    void signInAnswerWithoutUserSignsNobodyIn() {
        // A success envelope carrying only an access token and no user counts as a failed sign-in.
        http().replyEnvelope(kPost, kLoginPath, true, {},
                             QJsonObject{{QStringLiteral("accessToken"), QStringLiteral("access-1")}});
        AuthController& controller = auth();
        controller.identifierController.set(QStringLiteral("amina"));
        controller.passwordController.set(QStringLiteral("secret"));

        QVERIFY(!finish(controller.login()));

        QVERIFY(!controller.isLoading());
        QVERIFY(!controller.isLoggedIn());
        // Nothing is stored either: the token in that answer is dropped.
        QCOMPARE(stored(*_platform, QStringLiteral("access_token")), std::nullopt);
        QCOMPARE(shown().size(), 1);
        // The failure is shown under the generic title "Error".
        QCOMPARE(shown().first().title, QStringLiteral("Error"));
        QCOMPARE(_platform->navigator->currentRoute(), Routes::login);
    }

    void secondFactorPathFromChannelChoiceToDashboard() {
        http().replyEnvelope(kPost, kLoginPath, true, {}, mfaData());
        http().replyEnvelope(kPost, kRequestCodePath, true, QStringLiteral("Code sent"));
        http().replyEnvelope(kPost, kVerifyPath, true, {}, signedInData());
        AuthController& controller = auth();
        controller.identifierController.set(QStringLiteral("amina"));
        controller.passwordController.set(QStringLiteral("secret"));

        // Login succeeds but only asks for a second factor: nobody is signed in yet and the
        // channel selection dialog is on top.
        QVERIFY(finish(controller.login()));
        QCOMPARE(controller.mfaSetupToken(), QStringLiteral("setup-1"));
        QCOMPARE(controller.maskedEmail(), QStringLiteral("a***@example.org"));
        QCOMPARE(controller.maskedPhone(), QStringLiteral("07******78"));
        QCOMPARE(_platform->topDialogName(), QStringLiteral("MfaChannelSelectionDialog"));
        QVERIFY(!controller.isLoggedIn());

        // The channel is recorded and the busy flag set before the reply arrives.
        auto requesting = controller.requestMfaCode(QStringLiteral("sms"));
        QVERIFY(controller.isRequestingMfaCode());
        QCOMPARE(controller.selectedMfaChannel(), QStringLiteral("sms"));
        QVERIFY(finish(std::move(requesting)));
        QVERIFY(!controller.isRequestingMfaCode());
        QCOMPARE(http().lastBody(kPost, kRequestCodePath),
                 (QJsonObject{{QStringLiteral("mfaSetupToken"), QStringLiteral("setup-1")},
                              {QStringLiteral("channel"), QStringLiteral("sms")}}));
        // For sms the destination is the masked phone from the sign-in answer.
        QCOMPARE(controller.mfaDestination(), QStringLiteral("07******78"));
        // The channel dialog gave way to the verification dialog.
        QCOMPARE(_platform->openDialogCount(), 1);
        QCOMPARE(_platform->topDialogName(), QStringLiteral("MfaVerificationDialog"));
        // Choosing sms writes exactly one log line about the SMS code reader; the e-mail path
        // writes none.
        QCOMPARE(_log.size(), 1);
        QVERIFY(_log.first().contains(QLatin1String("SMS code reader")));

        controller.mfaCodeController.set(QStringLiteral("  123456 "));
        QVERIFY(finish(controller.verifyMfa()));

        // The code is trimmed before it is sent.
        QCOMPARE(http().lastBody(kPost, kVerifyPath).value(QLatin1String("code")), QStringLiteral("123456"));
        QVERIFY(controller.isLoggedIn());
        QCOMPARE(_platform->navigator->currentRoute(), Routes::dashboard);
        QCOMPARE(_platform->openDialogCount(), 0);
        // After verification the setup token and the typed code are both cleared.
        QCOMPARE(controller.mfaSetupToken(), std::nullopt);
        QCOMPARE(controller.mfaCodeController(), QString());
        QCOMPARE(stored(*_platform, QStringLiteral("access_token")), QStringLiteral("access-1"));
        QVERIFY(shown().isEmpty());
        // The wait for a new code belonged to this sign-in: the next one may ask for a code at once.
        QVERIFY(controller.canResendCode());
        QCOMPARE(controller.resendCountdown(), 0);
    }

    void destinationFallsBackWhenNothingIsMasked_data() {
        QTest::addColumn<QString>("channel");
        QTest::addColumn<QString>("destination");
        QTest::newRow("sms") << "sms"
                             << "your phone";
        QTest::newRow("email") << "email"
                               << "your email";
    }

    // No sign-in ran, so there is no masked email or phone, and the destination falls back to a
    // generic phrase for each channel.
    void destinationFallsBackWhenNothingIsMasked() {
        QFETCH(QString, channel);
        QFETCH(QString, destination);
        http().replyEnvelope(kPost, kRequestCodePath, true);
        auth().mfaSetupToken.set(QStringLiteral("setup-1"));
        QVERIFY(finish(auth().requestMfaCode(channel)));
        QCOMPARE(auth().mfaDestination(), destination);
    }

    void resendIsRefusedForSixtySecondsAndCountsDown() {
        reachVerification(QStringLiteral("email"));
        AuthController& controller = auth();
        // The wait is 60 s on the platform clock, which the test advances by hand instead of
        // sleeping.
        QVERIFY(!controller.canResendCode());
        QCOMPARE(controller.resendCountdown(), 60);
        QVERIFY(_log.isEmpty());  // no SMS reader for an e-mailed code

        // Another channel within the wait does nothing at all.
        QVERIFY(!finish(controller.requestMfaCode(QStringLiteral("sms"))));
        // Still only the first request: the refused call sent nothing.
        QCOMPARE(http().countOf(kPost, kRequestCodePath), 1);
        // The refused request leaves the chosen channel as email.
        QCOMPARE(controller.selectedMfaChannel(), QStringLiteral("email"));

        // After 59 of the 60 seconds, one second remains and a resend is still refused.
        _platform->clock.advance(59s);
        QCOMPARE(controller.resendCountdown(), 1);
        QVERIFY(!controller.canResendCode());
        QVERIFY(!finish(controller.requestMfaCode(QStringLiteral("email"))));
        QCOMPARE(http().countOf(kPost, kRequestCodePath), 1);

        // At exactly 60 s the countdown reaches 0 and a resend is allowed.
        _platform->clock.advance(1s);
        QCOMPARE(controller.resendCountdown(), 0);
        QVERIFY(controller.canResendCode());

        // A resend replaces the verification dialog with a fresh one and starts the wait again.
        QVERIFY(finish(controller.requestMfaCode(QStringLiteral("email"))));
        // The resend makes a second request, and still only one dialog is open, with the countdown
        // back at 60.
        QCOMPARE(http().countOf(kPost, kRequestCodePath), 2);
        QCOMPARE(_platform->openDialogCount(), 1);
        QCOMPARE(_platform->topDialogName(), QStringLiteral("MfaVerificationDialog"));
        QCOMPARE(controller.resendCountdown(), 60);
    }

    // handleSmsCode trims what the SMS reader received and writes it into the code field, but
    // submits only when the trimmed code has six characters: " 123456\n" becomes 123456 and is
    // sent once, while 12345 and 1234567 are written as they are and nothing is sent.
    void smsCodeIsSubmittedOnlyWhenSixCharacters_data() {
        QTest::addColumn<QString>("received");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("verifications");
        QTest::newRow("five") << "12345"
                              << "12345" << 0;
        QTest::newRow("seven") << "1234567"
                               << "1234567" << 0;
        QTest::newRow("six with blanks") << " 123456\n"
                                         << "123456" << 1;
    }

    void smsCodeIsSubmittedOnlyWhenSixCharacters() {
        QFETCH(QString, received);
        QFETCH(QString, field);
        QFETCH(int, verifications);
        // The backend refuses any code; the test counts requests, not results.
        http().replyEnvelope(kPost, kVerifyPath, false, QStringLiteral("Wrong code"));
        auth().mfaSetupToken.set(QStringLiteral("setup-1"));

        auth().handleSmsCode(received);
        // Submission runs asynchronously, so the loop must settle before the requests are counted.
        TestPlatform::settle();

        QCOMPARE(auth().mfaCodeController(), field);
        QCOMPARE(http().countOf(kPost, kVerifyPath), verifications);
    }

    void smsCodeIsNotSubmittedWhileAVerificationRuns() {
        // The first verification is held open, so the SMS code arrives while it is still running.
        http().hold(kPost, kVerifyPath);
        http().replyEnvelope(kPost, kVerifyPath, false, QStringLiteral("Wrong code"));
        auth().mfaSetupToken.set(QStringLiteral("setup-1"));
        auth().mfaCodeController.set(QStringLiteral("111111"));
        auto running = auth().verifyMfa();
        QVERIFY(auth().isVerifyingMfa());

        auth().handleSmsCode(QStringLiteral("222222"));
        TestPlatform::settle();
        // The SMS code 222222 is not sent while a verification is running, so the count stays at
        // the first request.
        QCOMPARE(http().countOf(kPost, kVerifyPath), 1);

        http().release(kPost, kVerifyPath);
        // Released, the held request gets the queued refusal, so the first verification fails and
        // clears its busy flag.
        QVERIFY(!finish(std::move(running)));
        QVERIFY(!auth().isVerifyingMfa());
    }

    // Each row is the route the user is on when the stored session is restored, and the route they
    // must be on afterwards.
    void restoreMovesToDashboardOnlyFromTheLoginRoute_data() {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("expected");
        QTest::newRow("login") << Routes::login << Routes::dashboard;
        QTest::newRow("no route") << QString() << Routes::dashboard;
        QTest::newRow("meetings") << Routes::meetings << Routes::meetings;
        QTest::newRow("meeting details") << Routes::meetingDetails(42) << Routes::meetingDetails(42);
    }

    void restoreMovesToDashboardOnlyFromTheLoginRoute() {
        QFETCH(QString, route);
        QFETCH(QString, expected);
        store(*_platform, QStringLiteral("access_token"), QStringLiteral("stored-access"));
        http().replyEnvelope(kGet, kProfilePath, true, {}, userJson());
        // The history is reset to login alone, so back() leaves no current route, which is the
        // empty row.
        _platform->navigator->offAllNamed(Routes::login);
        if (route.isEmpty()) {
            _platform->navigator->back();
        } else if (route != Routes::login) {
            _platform->navigator->toNamed(route);
        }
        QCOMPARE(_platform->navigator->currentRoute(), route);

        AuthController& controller = auth();
        // The result is not checked; only its effects are.
        finish(controller.checkExistingAuth());
        QVERIFY(controller.isLoggedIn());

        // The stored token is sent as a bearer token with the profile request.
        QCOMPARE(FakeHttpTransport::header(http().lastRequest(kGet, kProfilePath), "Authorization"),
                 QByteArray("Bearer stored-access"));
        QCOMPARE(controller.currentUser()->username, QStringLiteral("amina"));
        QCOMPARE(_platform->navigator->currentRoute(), expected);
    }

    void restoreWithoutTokenSendsNothingAndRejectedTokenKeepsIt() {
        AuthController& controller = auth();
        finish(controller.checkExistingAuth());
        // With no stored access token, restore sends nothing at all.
        QCOMPARE(http().requests.size(), 0);

        store(*_platform, QStringLiteral("access_token"), QStringLiteral("old-access"));
        http().replyEnvelope(kGet, kProfilePath, false, QStringLiteral("Token expired"), {}, 401);
        finish(controller.checkExistingAuth());

        QCOMPARE(http().countOf(kGet, kProfilePath), 1);
        QVERIFY(!controller.isLoggedIn());
        QVERIFY(shown().isEmpty());
        // The rejected token stays in the store; restore does not clear it, and it shows no
        // dialog.
        QCOMPARE(stored(*_platform, QStringLiteral("access_token")), QStringLiteral("old-access"));
        QCOMPARE(_platform->navigator->currentRoute(), Routes::login);
    }

    // A restore whose profile answer arrives after a fresh sign-in must neither replace the new
    // user nor move the user away from where they went.
    void restoreAnsweredAfterASignInIsDropped() {
        store(*_platform, QStringLiteral("access_token"), QStringLiteral("old-access"));
        // The profile request is held, with an answer for a different user queued behind it.
        http().hold(kGet, kProfilePath);
        http().replyEnvelope(kGet, kProfilePath, true, {}, userJson(QStringLiteral("previous")));
        http().replyEnvelope(kPost, kLoginPath, true, {}, signedInData());
        AuthController& controller = auth();
        auto restoring = controller.checkExistingAuth();
        TestPlatform::settle();
        // The restore has sent its request and now waits on the held reply.
        QCOMPARE(http().countOf(kGet, kProfilePath), 1);

        controller.identifierController.set(QStringLiteral("amina"));
        controller.passwordController.set(QStringLiteral("secret"));
        QVERIFY(finish(controller.login()));
        _platform->navigator->toNamed(Routes::meetings);
        http().release(kGet, kProfilePath);
        finish(std::move(restoring));

        // The late answer for "previous" is dropped: the signed-in user and the route stay as they
        // were.
        QCOMPARE(controller.currentUser()->username, QStringLiteral("amina"));
        QCOMPARE(_platform->navigator->currentRoute(), Routes::meetings);
    }

    void signOutWithBackendUnreachableStillClearsEverything() {
        http().replyEnvelope(kPost, kLoginPath, true, {}, signedInData());
        AuthController& controller = auth();
        controller.identifierController.set(QStringLiteral("amina"));
        controller.passwordController.set(QStringLiteral("secret"));
        QVERIFY(finish(controller.login()));
        _platform->navigator->toNamed(Routes::meetings);
        // The logout request fails at the transport, as if the backend were unreachable.
        http().fail(kPost, kLogoutPath, QStringLiteral("Connection refused"));

        finish(controller.logout());

        // The access token from the sign-in is still sent with the logout request.
        QCOMPARE(FakeHttpTransport::header(http().lastRequest(kPost, kLogoutPath), "Authorization"),
                 QByteArray("Bearer access-1"));
        // The local sign-out goes ahead despite the failure: tokens, user and password are cleared
        // while the identifier is kept, the history is reset to login, the expiry dialog is closed
        // once and no error is shown.
        QCOMPARE(stored(*_platform, QStringLiteral("access_token")), std::nullopt);
        QCOMPARE(stored(*_platform, QStringLiteral("refresh_token")), std::nullopt);
        QVERIFY(!controller.isLoggedIn());
        QCOMPARE(controller.currentUser(), std::nullopt);
        QCOMPARE(controller.passwordController(), QString());
        QCOMPARE(controller.identifierController(), QStringLiteral("amina"));
        QCOMPARE(_platform->navigator->currentRoute(), Routes::login);
        QVERIFY(!_platform->navigator->canGoBack());
        QCOMPARE(_platform->dialogs.closeExpiryCalls, 1);
        QVERIFY(shown().isEmpty());
    }

    void localSignOutNeedsNoBackend() {
        store(*_platform, QStringLiteral("access_token"), QStringLiteral("a"));
        store(*_platform, QStringLiteral("refresh_token"), QStringLiteral("r"));
        AuthController& controller = auth();
        TestPlatform::settle();
        // Discards the requests recorded so far, so the count below covers only the sign-out.
        http().requests.clear();
        controller.isLoggedIn.set(true);
        controller.passwordController.set(QStringLiteral("secret"));
        _platform->navigator->toNamed(Routes::dashboard);

        // forceClientLogout returns nothing to await, so the test settles the loop to let its work
        // finish.
        controller.forceClientLogout();
        TestPlatform::settle();

        QCOMPARE(http().requests.size(), 0);
        QCOMPARE(stored(*_platform, QStringLiteral("access_token")), std::nullopt);
        QCOMPARE(stored(*_platform, QStringLiteral("refresh_token")), std::nullopt);
        QVERIFY(!controller.isLoggedIn());
        QCOMPARE(controller.passwordController(), QString());
        QCOMPARE(_platform->navigator->currentRoute(), Routes::login);
        QCOMPARE(_platform->dialogs.closeExpiryCalls, 1);
    }

    void refreshWithoutRefreshTokenSendsNothing() {
        store(*_platform, QStringLiteral("access_token"), QStringLiteral("a"));
        AuthController& controller = auth();
        TestPlatform::settle();
        http().requests.clear();

        // Without a refresh token the refresh fails before any request is made.
        QVERIFY(!finish(controller.refreshSessionToken()));
        QCOMPARE(http().requests.size(), 0);
    }

    void refreshStoresNewTokensAndUser() {
        store(*_platform, QStringLiteral("refresh_token"), QStringLiteral("refresh-1"));
        http().replyEnvelope(kPost, kRefreshPath, true, {},
                             QJsonObject{{QStringLiteral("accessToken"), QStringLiteral("access-2")},
                                         {QStringLiteral("refreshToken"), QStringLiteral("refresh-2")},
                                         {QStringLiteral("user"), userJson(QStringLiteral("renamed"))}});

        QVERIFY(finish(auth().refreshSessionToken()));

        // The stored refresh token is sent, and both new tokens and the renamed user replace the
        // old ones.
        QCOMPARE(http().lastBody(kPost, kRefreshPath).value(QLatin1String("refreshToken")),
                 QStringLiteral("refresh-1"));
        QCOMPARE(stored(*_platform, QStringLiteral("access_token")), QStringLiteral("access-2"));
        QCOMPARE(stored(*_platform, QStringLiteral("refresh_token")), QStringLiteral("refresh-2"));
        QCOMPARE(auth().currentUser()->username, QStringLiteral("renamed"));
        QVERIFY(shown().isEmpty());
    }

    // A refresh answer that arrives after a local sign-out is dropped: nothing is stored and the
    // refresh reports failure.
    void refreshAnsweredAfterSignOutStoresNothing() {
        store(*_platform, QStringLiteral("refresh_token"), QStringLiteral("refresh-1"));
        http().hold(kPost, kRefreshPath);
        http().replyEnvelope(kPost, kRefreshPath, true, {},
                             QJsonObject{{QStringLiteral("accessToken"), QStringLiteral("access-2")},
                                         {QStringLiteral("refreshToken"), QStringLiteral("refresh-2")}});
        AuthController& controller = auth();
        controller.isLoggedIn.set(true);
        auto refreshing = controller.refreshSessionToken();
        TestPlatform::settle();

        // The sign-out happens while the refresh request is held, and only then is its successful
        // answer released.
        controller.forceClientLogout();
        http().release(kPost, kRefreshPath);

        QVERIFY(!finish(std::move(refreshing)));
        QCOMPARE(stored(*_platform, QStringLiteral("access_token")), std::nullopt);
        QCOMPARE(stored(*_platform, QStringLiteral("refresh_token")), std::nullopt);
    }

    void passwordResetInTwoSteps() {
        // Success dialogs wait for pressOk instead of closing themselves, so the test can look at
        // the operation while its notice is open.
        _platform->dialogs.autoConfirmSuccess = false;
        http().replyEnvelope(kPost, kForgotPath, true, QStringLiteral("A code was sent"),
                             QJsonObject{{QStringLiteral("resetToken"), QStringLiteral("reset-1")}});
        http().replyEnvelope(kPost, kResetPath, true, QStringLiteral("Password changed"));
        AuthController& controller = auth();
        // A phone number with blanks around it, which the request body must carry trimmed.
        controller.resetIdentifierController.set(QStringLiteral(" 0712345678 "));

        auto stepOne = controller.initiateForgotPassword();
        // QTRY_COMPARE runs the event loop until the success notice appears, since stepOne cannot
        // be finished while it waits on that notice.
        QTRY_COMPARE(shown().size(), 1);
        QCOMPARE(shown().last().kind, QStringLiteral("success"));
        QCOMPARE(shown().last().message, QStringLiteral("A code was sent"));
        QCOMPARE(shown().last().title, QStringLiteral("Code Dispatched"));
        QCOMPARE(http().lastBody(kPost, kForgotPath).value(QLatin1String("identifier")),
                 QStringLiteral("0712345678"));
        QCOMPARE(controller.resetToken(), QStringLiteral("reset-1"));
        // The operation (and its busy flag) lasts until the user has closed the notice.
        QVERIFY(!stepOne.isReady());
        QVERIFY(controller.isResettingPassword());
        _platform->dialogs.pressOk();
        QVERIFY(finish(std::move(stepOne)));
        QVERIFY(!controller.isResettingPassword());

        controller.resetCodeController.set(QStringLiteral(" 654321 "));
        controller.newPasswordController.set(QStringLiteral(" NewPass1 "));
        auto stepTwo = controller.verifyResetCodeAndUpdatePassword();
        QTRY_COMPARE(shown().size(), 2);
        QCOMPARE(shown().last().title, QStringLiteral("Password Updated"));
        QCOMPARE(http().lastBody(kPost, kResetPath),
                 (QJsonObject{{QStringLiteral("code"), QStringLiteral("654321")},
                              {QStringLiteral("newPassword"), QStringLiteral("NewPass1")},
                              {QStringLiteral("resetToken"), QStringLiteral("reset-1")}}));
        // The field keeps its untrimmed text while the notice is open; only the body that was sent
        // was trimmed.
        QCOMPARE(controller.resetCodeController(), QStringLiteral(" 654321 "));
        _platform->dialogs.pressOk();
        QVERIFY(finish(std::move(stepTwo)));

        // Once the second notice is closed, the reset token and all three reset fields are
        // cleared.
        QCOMPARE(controller.resetToken(), std::nullopt);
        QCOMPARE(controller.resetIdentifierController(), QString());
        QCOMPARE(controller.resetCodeController(), QString());
        QCOMPARE(controller.newPasswordController(), QString());
    }
};

QTEST_MAIN(AuthControllerTest)
#include "auth_controller_test.moc"
