/*
 * Drives the real login page, second-factor dialogs and forgot-password dialog against a scripted
 * HTTP transport. It checks texts, visibility, focus, busy states, request counts and bodies, and
 * navigation. Each test builds a Screens fixture, which installs a TestPlatform, registers both
 * controllers and opens the login route. Helpers then script replies by method and path, click
 * widgets found by objectName, and call settle so coroutines and replies run. A held reply lets a
 * test observe the in-flight state before release, and the manual clock drives countdowns without
 * real waiting.
 */
#include <QApplication>
#include <QClipboard>
#include <QJsonObject>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

#include "components/auth/forgot_password_dialog.h"
#include "components/auth/mfa_channel_selection_dialog.h"
#include "components/auth/mfa_verification_dialog.h"
#include "components/common/busy_button.h"
#include "controllers/auth_controller.h"
#include "controllers/navigation_controller.h"
#include "framework/controller_registry.h"
#include "framework/dialog_overlay.h"
#include "routes/routes.h"
#include "screens/auth/login_page.h"
#include "test_platform.h"

using namespace std::chrono_literals;

namespace {

// The fake transport matches requests by method and path, so these are the keys for scripting
// replies, holding them, and reading request counts and recorded bodies.
const QByteArray kPost = "POST";
const QByteArray kLoginPath = "/api/auth/login";
const QByteArray kRequestCodePath = "/api/auth/mfa/request-code";
const QByteArray kVerifyPath = "/api/auth/mfa/verify";
const QByteArray kForgotPath = "/api/auth/forgot-password";
const QByteArray kResetPath = "/api/auth/reset-password";

// Data of a completed sign-in: two tokens and a user object. It is sent as the data of an accepted
// verification reply, after which the dashboard route is expected.
QJsonObject signedInData() {
    return {{QStringLiteral("accessToken"), QStringLiteral("access-1")},
            {QStringLiteral("refreshToken"), QStringLiteral("refresh-1")},
            {QStringLiteral("user"), QJsonObject{{QStringLiteral("id"), 2},
                                                 {QStringLiteral("username"), QStringLiteral("admin")},
                                                 {QStringLiteral("first_name"), QStringLiteral("Brian")},
                                                 {QStringLiteral("last_name"), QStringLiteral("Kamau")},
                                                 {QStringLiteral("role"), QStringLiteral("admin")}}}};
}

// Login data that asks for a second factor. The masked destinations are passed through unchanged,
// so data rows can send real strings, text reading null, blanks or a JSON null.
QJsonObject mfaData(const QJsonValue& maskedEmail, const QJsonValue& maskedPhone) {
    return {{QStringLiteral("mfaRequired"), true},
            {QStringLiteral("mfaSetupToken"), QStringLiteral("setup-1")},
            {QStringLiteral("maskedEmail"), maskedEmail},
            {QStringLiteral("maskedPhone"), maskedPhone}};
}

// Finds a widget by objectName anywhere under root. A null root or a miss returns null and logs
// the class and name, so a missing widget is named in the output before the test uses the pointer.
template <typename T>
T* find(QWidget* root, const QString& name) {
    T* found = root ? root->findChild<T*>(name) : nullptr;
    if (!found) {
        qWarning("no %s named %s", T::staticMetaObject.className(), qPrintable(name));
    }
    return found;
}

// Returns an empty string when the label is missing, so the comparison fails rather than
// dereferencing null.
QString text(QWidget* root, const QString& labelName) {
    auto* label = find<QLabel>(root, labelName);
    return label ? label->text() : QString();
}

// The real sign-in screens over a scripted backend: AuthController and NavigationController are built
// before any route exists (as at start-up), and the two second-factor dialogs are the real ones.
struct Screens {
    // Declared first, so the harness is installed before the constructor body registers
    // controllers. It is torn down, emptying the registry, only when the fixture ends.
    TestPlatform platform;
    // Points into the registry rather than owning the controller. It is valid until the harness
    // destructor resets the registry.
    AuthController* auth = nullptr;

    Screens() {
        ControllerRegistry& registry = ControllerRegistry::instance();
        registry.lazyPut<AuthController>([] { return std::make_unique<AuthController>(); });
        registry.lazyPut<NavigationController>([] { return std::make_unique<NavigationController>(); });
        auth = &registry.find<AuthController>();
        // The controller opens dialogs by name, and these factories make those names yield the
        // real dialog classes.
        platform.navigator->addNamedDialog(MfaChannelSelectionDialog::name,
                                           [] { return new MfaChannelSelectionDialog; });
        platform.navigator->addNamedDialog(MfaVerificationDialog::name,
                                           [] { return new MfaVerificationDialog; });
        // The login route in the harness table shows only a plain label, so tests that check the
        // page build their own standalone LoginPage.
        platform.navigator->toNamed(Routes::login);
        window()->resize(1280, 720);
        window()->activateWindow();
        // Focus checks, such as the verification field receiving focus, need an active window. A
        // failure here is only logged, so later focus failures show the cause.
        if (!QTest::qWaitForWindowActive(window())) {
            qWarning("the test window did not become active; focus checks will fail");
        }
    }

    QWidget* window() const { return platform.navigator->rootWidget(); }

    // Uses the same visible-and-enabled rule as TestPlatform::topDialogName but returns the
    // content widget itself, so tests can search its children and compare identities.
    QWidget* topDialog() const {
        for (auto* overlay : window()->findChildren<DialogOverlay*>(Qt::FindDirectChildrenOnly)) {
            if (overlay->isVisible() && overlay->isEnabled()) {
                return overlay->content();
            }
        }
        return nullptr;
    }

    // Signs in through the controller up to the channel choice.
    void reachChannelDialog(const QJsonValue& maskedEmail = QStringLiteral("b***@rollvane.test"),
                            const QJsonValue& maskedPhone = QStringLiteral("07******02")) {
        // The reply is scripted before login runs. The fake transport answers a turn after the
        // request, and settle delivers it.
        platform.http.replyEnvelope(kPost, kLoginPath, true, QStringLiteral("MFA required"),
                                    mfaData(maskedEmail, maskedPhone));
        auth->identifierController.set(QStringLiteral("admin"));
        auth->passwordController.set(QStringLiteral("secret"));
        // The returned task is held but not awaited. The test checks the dialog the controller
        // opens instead of the task's result.
        [[maybe_unused]] QCoro::Task<bool> login = auth->login();
        TestPlatform::settle();
    }

    // Goes on from the channel choice to the code entry by e-mail.
    void reachVerificationDialog() {
        reachChannelDialog();
        // The e-mail button is pressed, so the verification message names the masked e-mail and
        // the code request carries the e-mail channel.
        platform.http.replyEnvelope(kPost, kRequestCodePath, true, QStringLiteral("Code sent"));
        QTest::mouseClick(find<QPushButton>(topDialog(), QStringLiteral("sendEmailCodeButton")),
                          Qt::LeftButton);
        TestPlatform::settle();
    }
};

}  // namespace

class AuthScreensTest : public QObject {
    Q_OBJECT

private slots:
    // Also checks that the visibility toggle changes the field's echo mode and the page's own
    // hidden flag together.
    void loginPageShowsItsControlsWithHiddenPassword() {
        Screens screens;
        LoginPage page;
        page.resize(1280, 720);
        page.show();

        QCOMPARE(text(&page, QStringLiteral("loginHeading")), QStringLiteral("Rollvane"));
        QCOMPARE(text(&page, QStringLiteral("loginSubtitle")),
                 QStringLiteral("Sign in using your Email, Username, or Phone Number"));
        QCOMPARE(text(&page, QStringLiteral("identifierLabel")),
                 QStringLiteral("Email, Username, or Phone Number"));
        QCOMPARE(text(&page, QStringLiteral("passwordLabel")), QStringLiteral("Password"));
        auto* identifier = find<QLineEdit>(&page, QStringLiteral("identifierField"));
        auto* password = find<QLineEdit>(&page, QStringLiteral("passwordField"));
        QCOMPARE(identifier->placeholderText(), QStringLiteral("Enter your email, username, or phone"));
        QCOMPARE(password->placeholderText(), QStringLiteral("Enter your password"));
        QCOMPARE(find<QPushButton>(&page, QStringLiteral("forgotPasswordLink"))->text(),
                 QStringLiteral("Forgot Password?"));
        auto* button = find<BusyButton>(&page, QStringLiteral("loginButton"));
        QCOMPARE(button->text(), QStringLiteral("Continue to Verification"));
        QCOMPARE(button->height(), 48);
        // A non-zero pixmap width shows that the logo image was loaded.
        QVERIFY(find<QLabel>(&page, QStringLiteral("loginLogo"))->pixmap().width() > 0);

        QCOMPARE(password->echoMode(), QLineEdit::Password);
        QTest::mouseClick(find<QToolButton>(&page, QStringLiteral("passwordVisibilityToggle")),
                          Qt::LeftButton);
        QCOMPARE(password->echoMode(), QLineEdit::Normal);
        QVERIFY(!page.isPasswordHidden());
    }

    void typedTextReachesTheControllerAndEnterDoesNotSubmit() {
        Screens screens;
        LoginPage page;
        page.show();
        QVERIFY(QTest::qWaitForWindowActive(&page));

        auto* identifier = find<QLineEdit>(&page, QStringLiteral("identifierField"));
        auto* password = find<QLineEdit>(&page, QStringLiteral("passwordField"));
        // Return in either field, and both Return and Enter in the password field, must not
        // submit: no request is recorded and no dialog is shown.
        QTest::keyClicks(identifier, QStringLiteral("admin"));
        QTest::keyClick(identifier, Qt::Key_Return);
        QTest::keyClicks(password, QStringLiteral("secret"));
        QTest::keyClick(password, Qt::Key_Return);
        QTest::keyClick(password, Qt::Key_Enter);
        TestPlatform::settle();

        // The typed text is read back from the controller, which shows that the fields write
        // through to it.
        QCOMPARE(screens.auth->identifierController.value(), QStringLiteral("admin"));
        QCOMPARE(screens.auth->passwordController.value(), QStringLiteral("secret"));
        QVERIFY(screens.platform.http.requests.isEmpty());
        QVERIFY(screens.platform.dialogs.shown.isEmpty());
    }

    void tabOrderFollowsTheScreen() {
        Screens screens;
        LoginPage page;
        page.show();
        QVERIFY(QTest::qWaitForWindowActive(&page));
        // Starting from the identifier field, each Tab must move focus to the next name; the
        // forgot-password link sits between the identifier and password fields.
        find<QLineEdit>(&page, QStringLiteral("identifierField"))->setFocus();

        const QStringList expected = {QStringLiteral("forgotPasswordLink"), QStringLiteral("passwordField"),
                                      QStringLiteral("passwordVisibilityToggle"),
                                      QStringLiteral("loginButton")};
        for (const QString& name : expected) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), name);
        }
    }

    void signInButtonIsBusyWhileTheRequestRuns() {
        Screens screens;
        // hold keeps the scripted 401 reply from being delivered until release, so the busy state
        // can be observed in between.
        screens.platform.http.hold(kPost, kLoginPath);
        screens.platform.http.replyEnvelope(kPost, kLoginPath, false, QStringLiteral("Invalid credentials"),
                                            {}, 401);
        LoginPage page;
        page.show();
        QTest::keyClicks(find<QLineEdit>(&page, QStringLiteral("identifierField")), QStringLiteral("admin"));
        QTest::keyClicks(find<QLineEdit>(&page, QStringLiteral("passwordField")), QStringLiteral("wrong"));
        auto* button = find<BusyButton>(&page, QStringLiteral("loginButton"));

        QTest::mouseClick(button, Qt::LeftButton);
        TestPlatform::settle();
        QVERIFY(!button->isEnabled());
        // While busy, the button shows an empty text and a visible indicator child instead of its
        // caption.
        QVERIFY(button->text().isEmpty());
        QVERIFY(find<QWidget>(button, QStringLiteral("busyIndicator"))->isVisible());
        // A second click on the disabled button must not send another request, so the count stays
        // at one.
        QTest::mouseClick(button, Qt::LeftButton);
        TestPlatform::settle();
        QCOMPARE(screens.platform.http.countOf(kPost, kLoginPath), 1);

        // Showing the password still works while the request runs, and survives the failure.
        QTest::mouseClick(find<QToolButton>(&page, QStringLiteral("passwordVisibilityToggle")),
                          Qt::LeftButton);
        QVERIFY(!page.isPasswordHidden());

        screens.platform.http.release(kPost, kLoginPath);
        TestPlatform::settle();
        QVERIFY(button->isEnabled());
        QCOMPARE(button->text(), QStringLiteral("Continue to Verification"));
        QVERIFY(!find<QWidget>(button, QStringLiteral("busyIndicator"))->isVisible());
        // The failure is reported through the recording dialog service, and both fields keep what
        // was typed, including the shown password.
        QCOMPARE(screens.platform.dialogs.shown.size(), 1);
        QCOMPARE(screens.platform.dialogs.shown.first().title, QStringLiteral("Login Failed"));
        QCOMPARE(find<QLineEdit>(&page, QStringLiteral("identifierField"))->text(), QStringLiteral("admin"));
        QCOMPARE(find<QLineEdit>(&page, QStringLiteral("passwordField"))->text(), QStringLiteral("wrong"));
        QVERIFY(!page.isPasswordHidden());
    }

    void rebuiltPageKeepsIdentifierAndHidesPassword() {
        Screens screens;
        // The identifier is set in the controller before any page exists, so a new page must take
        // its initial text from the controller.
        screens.auth->identifierController.set(QStringLiteral("admin"));
        auto first = std::make_unique<LoginPage>();
        QTest::mouseClick(find<QToolButton>(first.get(), QStringLiteral("passwordVisibilityToggle")),
                          Qt::LeftButton);
        // The first page, whose password was shown, is destroyed so the next page can be checked
        // to start hidden again.
        first.reset();

        // Sign-out clears the password in the controller; a page already showing it follows at once too.
        LoginPage page;
        // Setting and then clearing the password after the page is built checks that the field
        // follows later controller changes.
        screens.auth->passwordController.set(QStringLiteral("typed"));
        screens.auth->passwordController.set(QString());
        QCOMPARE(find<QLineEdit>(&page, QStringLiteral("identifierField"))->text(), QStringLiteral("admin"));
        QCOMPARE(find<QLineEdit>(&page, QStringLiteral("passwordField"))->text(), QString());
        QVERIFY(page.isPasswordHidden());
    }

    // One wide row expecting 40-pixel card margins and one narrow row expecting 24.
    void cardPaddingIsLargerOnWideWindows_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("wide");
        QTest::newRow("1280") << 1280 << true;
        QTest::newRow("390") << 390 << false;
    }

    void cardPaddingIsLargerOnWideWindows() {
        QFETCH(int, width);
        QFETCH(bool, wide);
        Screens screens;
        LoginPage page;
        page.resize(width, 844);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        auto* card = find<QWidget>(&page, QStringLiteral("loginCard"));
        // Only the left margin is compared. On both widths the card stays at most 460 wide and
        // does not start left of the page.
        QCOMPARE(card->layout()->contentsMargins().left(), wide ? 40 : 24);
        QVERIFY(card->width() <= 460);
        QVERIFY(card->geometry().left() >= 0);
    }

    void forgotPasswordLinkOpensTheDialogThatOutsideTapsDoNotClose() {
        Screens screens;
        LoginPage page;
        page.show();
        QTest::mouseClick(find<QPushButton>(&page, QStringLiteral("forgotPasswordLink")), Qt::LeftButton);
        TestPlatform::settle();

        QCOMPARE(screens.platform.topDialogName(), QStringLiteral("ForgotPasswordDialog"));
        // A click at (3, 3) on the overlay behind the content and an Escape on the content are
        // both ignored, so the same dialog stays on top.
        QTest::mouseClick(screens.topDialog()->parentWidget(), Qt::LeftButton, {}, QPoint(3, 3));
        QTest::keyClick(screens.topDialog(), Qt::Key_Escape);
        TestPlatform::settle();
        QCOMPARE(screens.platform.topDialogName(), QStringLiteral("ForgotPasswordDialog"));
    }

    // Each row feeds masked destinations into the login reply. As the rows show, a destination
    // counts as absent when it is a JSON null, blank after trimming, or the word null in any
    // letter case with surrounding blanks. With both destinations present the title asks for a
    // choice; with one or none it is the two-factor title.
    void channelDialogFollowsTheAvailableDestinations_data() {
        QTest::addColumn<QJsonValue>("maskedEmail");
        QTest::addColumn<QJsonValue>("maskedPhone");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("emailButton");
        QTest::addColumn<bool>("smsButton");

        const QJsonValue email(QStringLiteral("b***@rollvane.test"));
        const QJsonValue phone(QStringLiteral("07******02"));
        const QString both = QStringLiteral("Select Verification Method");
        const QString one = QStringLiteral("Two-Factor Authentication");
        QTest::newRow("both") << email << phone << both << true << true;
        QTest::newRow("email text null")
            << QJsonValue(QStringLiteral("null")) << phone << one << false << true;
        QTest::newRow("phone text NULL with blanks")
            << email << QJsonValue(QStringLiteral(" NuLL ")) << one << true << false;
        QTest::newRow("email json null") << QJsonValue() << phone << one << false << true;
        QTest::newRow("phone blank") << email << QJsonValue(QStringLiteral("   ")) << one << true << false;
        QTest::newRow("neither") << QJsonValue(QStringLiteral("null")) << QJsonValue(QStringLiteral(""))
                                 << one << false << false;
    }

    void channelDialogFollowsTheAvailableDestinations() {
        QFETCH(QJsonValue, maskedEmail);
        QFETCH(QJsonValue, maskedPhone);
        QFETCH(QString, title);
        QFETCH(bool, emailButton);
        QFETCH(bool, smsButton);
        Screens screens;
        screens.reachChannelDialog(maskedEmail, maskedPhone);

        QWidget* dialog = screens.topDialog();
        QVERIFY(qobject_cast<MfaChannelSelectionDialog*>(dialog));
        QCOMPARE(text(dialog, QStringLiteral("mfaChannelTitle")), title);
        QCOMPARE(
            text(dialog, QStringLiteral("mfaChannelMessage")),
            QStringLiteral("Please select how you would like to receive your 6-digit verification code:"));
        auto* email = find<BusyButton>(dialog, QStringLiteral("sendEmailCodeButton"));
        auto* sms = find<BusyButton>(dialog, QStringLiteral("sendSmsCodeButton"));
        // An absent destination hides its button rather than removing it, so find still succeeds
        // and visibility is what differs.
        QCOMPARE(email->isVisible(), emailButton);
        QCOMPARE(sms->isVisible(), smsButton);
        if (emailButton) {
            // The expected labels carry the fixture's default masked values, which every row with
            // a present destination uses.
            QCOMPARE(email->label(), QStringLiteral("Send Code via Email (b***@rollvane.test)"));
            QCOMPARE(email->height(), 54);
        }
        if (smsButton) {
            QCOMPARE(sms->label(), QStringLiteral("Send Code via SMS (07******02)"));
            QCOMPARE(sms->height(), 54);
        }
        // The notice text is set whatever the case, but the notice is visible only when neither
        // button is.
        auto* notice = find<QLabel>(dialog, QStringLiteral("noDestinationNotice"));
        QCOMPARE(notice->isVisible(), !emailButton && !smsButton);
        QCOMPARE(notice->text(),
                 QStringLiteral(
                     "No registered phone or email found on this account. Contact your administrator."));
    }

    void channelDialogDisablesBothButtonsWhileACodeIsRequested() {
        Screens screens;
        screens.reachChannelDialog();
        // The code request is held, so both buttons can be seen disabled while only the pressed
        // one reports busy.
        screens.platform.http.hold(kPost, kRequestCodePath);
        screens.platform.http.replyEnvelope(kPost, kRequestCodePath, true, QStringLiteral("Code sent"));
        QWidget* dialog = screens.topDialog();
        auto* email = find<BusyButton>(dialog, QStringLiteral("sendEmailCodeButton"));
        auto* sms = find<BusyButton>(dialog, QStringLiteral("sendSmsCodeButton"));

        QTest::mouseClick(sms, Qt::LeftButton);
        TestPlatform::settle();
        QVERIFY(!email->isEnabled());
        QVERIFY(!sms->isEnabled());
        QVERIFY(sms->isBusy());
        QVERIFY(!email->isBusy());
        // The recorded body of the latest code request names the channel of the button that was
        // pressed.
        QCOMPARE(screens.platform.http.lastBody(kPost, kRequestCodePath).value(QStringLiteral("channel")),
                 QStringLiteral("sms"));

        screens.platform.http.release(kPost, kRequestCodePath);
        TestPlatform::settle();
        // After the reply the channel dialog is gone, and exactly one dialog, the verification
        // one, is open.
        QCOMPARE(screens.platform.openDialogCount(), 1);
        QCOMPARE(screens.platform.topDialogName(), MfaVerificationDialog::name);
    }

    void channelDialogStaysOnOutsideTapAndEscapeAndCloseAbandonsTheSecondFactor() {
        Screens screens;
        screens.reachChannelDialog();
        QWidget* dialog = screens.topDialog();
        // The outside click and Escape do nothing. Only the close button dismisses the dialog, and
        // it also clears the setup token and leaves the login route current.
        QTest::mouseClick(dialog->parentWidget(), Qt::LeftButton, {}, QPoint(3, 3));
        QTest::keyClick(dialog, Qt::Key_Escape);
        TestPlatform::settle();
        QCOMPARE(screens.platform.topDialogName(), MfaChannelSelectionDialog::name);

        QTest::mouseClick(find<QPushButton>(dialog, QStringLiteral("mfaChannelCloseButton")), Qt::LeftButton);
        TestPlatform::settle();
        QCOMPARE(screens.platform.openDialogCount(), 0);
        QVERIFY(!screens.auth->mfaSetupToken.value().has_value());
        QCOMPARE(screens.platform.navigator->currentRoute(), Routes::login);
    }

    void verificationDialogShowsDestinationFocusesTheFieldAndCountsDown() {
        Screens screens;
        screens.reachVerificationDialog();
        QWidget* dialog = screens.topDialog();
        QVERIFY(qobject_cast<MfaVerificationDialog*>(dialog));

        QCOMPARE(text(dialog, QStringLiteral("mfaVerificationTitle")),
                 QStringLiteral("Enter Verification Code"));
        QCOMPARE(text(dialog, QStringLiteral("mfaVerificationMessage")),
                 QStringLiteral("A 6-digit verification code was dispatched to b***@rollvane.test. "
                                "It expires in 2 minutes."));
        auto* field = find<QLineEdit>(dialog, QStringLiteral("mfaCodeField"));
        QCOMPARE(field->placeholderText(), QStringLiteral("000000"));
        QCOMPARE(field->maxLength(), 6);
        // The code field holds focus as soon as the dialog opens, which relies on the window the
        // fixture made active.
        QCOMPARE(QApplication::focusWidget(), field);
        QCOMPARE(find<BusyButton>(dialog, QStringLiteral("verifyButton"))->label(),
                 QStringLiteral("Verify & Proceed"));

        auto* countdown = find<QWidget>(dialog, QStringLiteral("resendCountdown"));
        auto* offer = find<QWidget>(dialog, QStringLiteral("resendOffer"));
        QVERIFY(countdown->isVisible());
        QVERIFY(!offer->isVisible());
        QCOMPARE(text(dialog, QStringLiteral("resendCountdownLabel")), QStringLiteral("Resend code in 60s"));
        // The manual clock fires the countdown timer once per second: 60 becomes 59 after 1s and 1
        // after 58s more. At the 60th second the countdown hides and the resend offer appears.
        screens.platform.clock.advance(1s);
        QCOMPARE(text(dialog, QStringLiteral("resendCountdownLabel")), QStringLiteral("Resend code in 59s"));
        screens.platform.clock.advance(58s);
        QCOMPARE(text(dialog, QStringLiteral("resendCountdownLabel")), QStringLiteral("Resend code in 1s"));
        QVERIFY(!offer->isVisible());
        screens.platform.clock.advance(1s);
        QVERIFY(!countdown->isVisible());
        QVERIFY(offer->isVisible());
        QCOMPARE(text(dialog, QStringLiteral("resendPrompt")), QStringLiteral("Didn't receive code? "));
        QCOMPARE(find<QPushButton>(dialog, QStringLiteral("resendCodeLink"))->text(),
                 QStringLiteral("Resend Code"));
    }

    void sixthCharacterSubmitsOnceAndEditsDuringVerificationDoNot() {
        Screens screens;
        screens.reachVerificationDialog();
        screens.platform.http.hold(kPost, kVerifyPath);
        screens.platform.http.replyEnvelope(kPost, kVerifyPath, false, QStringLiteral("Invalid code"), {},
                                            400);
        QWidget* dialog = screens.topDialog();
        auto* field = find<QLineEdit>(dialog, QStringLiteral("mfaCodeField"));
        auto* button = find<BusyButton>(dialog, QStringLiteral("verifyButton"));

        // Five characters send nothing. The sixth sends one verify request with the full code, and
        // the seventh typed character is dropped by the six-character limit.
        QTest::keyClicks(field, QStringLiteral("12345"));
        TestPlatform::settle();
        QCOMPARE(screens.platform.http.countOf(kPost, kVerifyPath), 0);
        QTest::keyClicks(field, QStringLiteral("67"));
        TestPlatform::settle();
        QCOMPARE(field->text(), QStringLiteral("123456"));
        QCOMPARE(screens.platform.http.countOf(kPost, kVerifyPath), 1);
        QCOMPARE(screens.platform.http.lastBody(kPost, kVerifyPath).value(QStringLiteral("code")),
                 QStringLiteral("123456"));
        QVERIFY(!button->isEnabled());
        QVERIFY(button->isBusy());

        // Editing while the request is held changes the field to 123459 but sends no second
        // request.
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, QStringLiteral("9"));
        TestPlatform::settle();
        QCOMPARE(screens.platform.http.countOf(kPost, kVerifyPath), 1);

        // A wrong code leaves the dialog open with what was typed, under the error.
        screens.platform.http.release(kPost, kVerifyPath);
        TestPlatform::settle();
        QCOMPARE(screens.platform.topDialogName(), MfaVerificationDialog::name);
        QCOMPARE(field->text(), QStringLiteral("123459"));
        // After the failure the button is enabled again, and the error is reported through the
        // recording dialog service.
        QVERIFY(button->isEnabled());
        QCOMPARE(screens.platform.dialogs.shown.last().title, QStringLiteral("Verification Failed"));
    }

    // Six pasted characters submit once, longer text is cut to six and then submitted, and five
    // characters stay as pasted with nothing sent.
    void pastedCodeIsCutToSixAndSubmittedOnlyWhenComplete_data() {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("requests");
        QTest::newRow("six") << QStringLiteral("654321") << QStringLiteral("654321") << 1;
        QTest::newRow("longer") << QStringLiteral("65432199") << QStringLiteral("654321") << 1;
        QTest::newRow("five") << QStringLiteral("65432") << QStringLiteral("65432") << 0;
    }

    void pastedCodeIsCutToSixAndSubmittedOnlyWhenComplete() {
        QFETCH(QString, pasted);
        QFETCH(QString, shown);
        QFETCH(int, requests);
        Screens screens;
        screens.reachVerificationDialog();
        // The verify request is held, so the count reflects requests started without any reply
        // changing the dialog.
        screens.platform.http.hold(kPost, kVerifyPath);
        auto* field = find<QLineEdit>(screens.topDialog(), QStringLiteral("mfaCodeField"));

        // Ctrl+V pastes from the system clipboard, so the row's text is placed there first and the
        // field is given focus.
        QApplication::clipboard()->setText(pasted);
        field->setFocus();
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        TestPlatform::settle();
        QCOMPARE(field->text(), shown);
        // The cut value reaches the controller too, not only the field.
        QCOMPARE(screens.auth->mfaCodeController.value(), shown);
        QCOMPARE(screens.platform.http.countOf(kPost, kVerifyPath), requests);
    }

    void resendAfterTheCountdownOpensAFreshDialogKeepingTheCode() {
        Screens screens;
        screens.reachVerificationDialog();
        QWidget* first = screens.topDialog();
        // The two typed digits are stored in the controller's code, and the fresh dialog shows
        // them again.
        QTest::keyClicks(find<QLineEdit>(first, QStringLiteral("mfaCodeField")), QStringLiteral("12"));
        // Sixty seconds end the countdown, so the resend link is visible and clickable.
        screens.platform.clock.advance(60s);

        QTest::mouseClick(find<QPushButton>(first, QStringLiteral("resendCodeLink")), Qt::LeftButton);
        TestPlatform::settle();
        // There are two code requests: the first from reachVerificationDialog and this resend,
        // which reuses the e-mail channel chosen earlier.
        QCOMPARE(screens.platform.http.countOf(kPost, kRequestCodePath), 2);
        QCOMPARE(screens.platform.http.lastBody(kPost, kRequestCodePath).value(QStringLiteral("channel")),
                 QStringLiteral("email"));
        QCOMPARE(screens.platform.openDialogCount(), 1);
        QWidget* second = screens.topDialog();
        QVERIFY(qobject_cast<MfaVerificationDialog*>(second));
        // A different widget replaces the first dialog instead of resetting it, and its countdown
        // starts again at 60s.
        QVERIFY(second != first);
        QCOMPARE(text(second, QStringLiteral("resendCountdownLabel")), QStringLiteral("Resend code in 60s"));
        QCOMPARE(find<QLineEdit>(second, QStringLiteral("mfaCodeField"))->text(), QStringLiteral("12"));
    }

    void acceptedCodeClosesTheDialogAndOpensTheDashboard() {
        Screens screens;
        screens.reachVerificationDialog();
        // The reply is scripted before typing, since the sixth digit sends at once. The reply
        // carries signedInData so the controller can finish signing in.
        screens.platform.http.replyEnvelope(kPost, kVerifyPath, true, QStringLiteral("Verified"),
                                            signedInData());
        QTest::keyClicks(find<QLineEdit>(screens.topDialog(), QStringLiteral("mfaCodeField")),
                         QStringLiteral("123456"));
        TestPlatform::settle();

        QCOMPARE(screens.platform.http.countOf(kPost, kVerifyPath), 1);
        QCOMPARE(screens.platform.openDialogCount(), 0);
        // The accepted code closes every dialog and moves the navigator to the dashboard route.
        QCOMPARE(screens.platform.navigator->currentRoute(), Routes::dashboard);
    }

    void verificationCloseButtonAbandonsTheSecondFactor() {
        Screens screens;
        screens.reachVerificationDialog();
        QTest::mouseClick(
            find<QPushButton>(screens.topDialog(), QStringLiteral("mfaVerificationCloseButton")),
            Qt::LeftButton);
        TestPlatform::settle();
        QCOMPARE(screens.platform.openDialogCount(), 0);
        // Closing the verification dialog clears the setup token, just as closing the channel
        // dialog does.
        QVERIFY(!screens.auth->mfaSetupToken.value().has_value());
    }

    void forgotPasswordGoesThroughBothStepsAndCloses() {
        Screens screens;
        // Only the first step's reply is held, so the send button can be seen busy; the reset
        // reply is delivered a turn after its request.
        screens.platform.http.hold(kPost, kForgotPath);
        screens.platform.http.replyEnvelope(
            kPost, kForgotPath, true, QStringLiteral("Reset code sent"),
            QJsonObject{{QStringLiteral("resetToken"), QStringLiteral("reset-1")}});
        screens.platform.http.replyEnvelope(kPost, kResetPath, true, QStringLiteral("Password updated"));
        // The dialog is shown directly through the navigator rather than through the login page's
        // link, and the returned task is held but not awaited.
        [[maybe_unused]] QCoro::Task<QVariant> shown =
            screens.platform.navigator->showDialog(new ForgotPasswordDialog, false);
        QWidget* dialog = screens.topDialog();

        QCOMPARE(text(dialog, QStringLiteral("forgotPasswordTitle")), QStringLiteral("Forgot Password"));
        QCOMPARE(text(dialog, QStringLiteral("forgotPasswordInstruction")),
                 QStringLiteral(
                     "Enter your registered email address or phone number to receive a verification code."));
        QCOMPARE(text(dialog, QStringLiteral("resetIdentifierLabel")),
                 QStringLiteral("Email or Phone Number"));
        auto* identifier = find<QLineEdit>(dialog, QStringLiteral("resetIdentifierField"));
        QVERIFY(identifier->placeholderText().startsWith(QStringLiteral("e.g. ")));
        QVERIFY(identifier->placeholderText().endsWith(QStringLiteral(" or 0712345678")));
        QCOMPARE(QApplication::focusWidget(), identifier);
        // Step one is showing: the identifier field has focus and the reset step is hidden.
        QVERIFY(!find<QWidget>(dialog, QStringLiteral("resetPasswordStep"))->isVisible());

        QTest::keyClicks(identifier, QStringLiteral("0711000002"));
        auto* send = find<BusyButton>(dialog, QStringLiteral("sendResetCodeButton"));
        QCOMPARE(send->label(), QStringLiteral("Send Reset Code"));
        QTest::mouseClick(send, Qt::LeftButton);
        TestPlatform::settle();
        QVERIFY(send->isBusy());
        QVERIFY(!send->isEnabled());
        screens.platform.http.release(kPost, kForgotPath);
        TestPlatform::settle();

        // Success on step one shows a notice and switches the same dialog widget to step two, with
        // a new title and instruction.
        QCOMPARE(screens.platform.dialogs.shown.last().title, QStringLiteral("Code Dispatched"));
        QCOMPARE(text(dialog, QStringLiteral("forgotPasswordTitle")), QStringLiteral("Reset Your Password"));
        QCOMPARE(text(dialog, QStringLiteral("forgotPasswordInstruction")),
                 QStringLiteral(
                     "Enter the 6-digit reset code sent to your email/phone and choose your new password."));
        QVERIFY(!find<QWidget>(dialog, QStringLiteral("requestCodeStep"))->isVisible());
        auto* code = find<QLineEdit>(dialog, QStringLiteral("resetCodeField"));
        auto* newPassword = find<QLineEdit>(dialog, QStringLiteral("newPasswordField"));
        QCOMPARE(text(dialog, QStringLiteral("resetCodeLabel")), QStringLiteral("Reset Code"));
        QCOMPARE(text(dialog, QStringLiteral("newPasswordLabel")), QStringLiteral("New Password"));
        QCOMPARE(newPassword->echoMode(), QLineEdit::Password);
        // Eight typed digits leave only six in the code field.
        QTest::keyClicks(code, QStringLiteral("12345678"));
        QCOMPARE(code->text(), QStringLiteral("123456"));
        QTest::keyClicks(newPassword, QStringLiteral("N3w-password"));
        QCOMPARE(find<BusyButton>(dialog, QStringLiteral("updatePasswordButton"))->label(),
                 QStringLiteral("Update Password"));
        QTest::mouseClick(find<QPushButton>(dialog, QStringLiteral("updatePasswordButton")), Qt::LeftButton);
        TestPlatform::settle();

        // The reset request carries the six-digit code and the token from the first step's reply,
        // so the dialog keeps that token between steps.
        const QJsonObject body = screens.platform.http.lastBody(kPost, kResetPath);
        QCOMPARE(body.value(QStringLiteral("code")), QStringLiteral("123456"));
        QCOMPARE(body.value(QStringLiteral("resetToken")), QStringLiteral("reset-1"));
        QCOMPARE(screens.platform.dialogs.shown.last().title, QStringLiteral("Password Updated"));
        // A successful reset closes the dialog.
        QCOMPARE(screens.platform.openDialogCount(), 0);
    }

    void forgotPasswordStaysOnItsStepAfterAFailureAndReopensAtStepOne() {
        Screens screens;
        screens.platform.http.replyEnvelope(
            kPost, kForgotPath, true, QStringLiteral("Reset code sent"),
            QJsonObject{{QStringLiteral("resetToken"), QStringLiteral("reset-1")}});
        // Step one succeeds without being held, and step two is scripted as a 400 failure.
        screens.platform.http.replyEnvelope(kPost, kResetPath, false, QStringLiteral("Invalid code"), {},
                                            400);
        [[maybe_unused]] QCoro::Task<QVariant> first =
            screens.platform.navigator->showDialog(new ForgotPasswordDialog, false);
        QWidget* dialog = screens.topDialog();
        QTest::keyClicks(find<QLineEdit>(dialog, QStringLiteral("resetIdentifierField")),
                         QStringLiteral("admin"));
        QTest::mouseClick(find<QPushButton>(dialog, QStringLiteral("sendResetCodeButton")), Qt::LeftButton);
        TestPlatform::settle();
        QTest::keyClicks(find<QLineEdit>(dialog, QStringLiteral("resetCodeField")), QStringLiteral("000000"));
        QTest::keyClicks(find<QLineEdit>(dialog, QStringLiteral("newPasswordField")),
                         QStringLiteral("another"));
        QTest::mouseClick(find<QPushButton>(dialog, QStringLiteral("updatePasswordButton")), Qt::LeftButton);
        TestPlatform::settle();
        // The failure leaves the dialog open and still on step two.
        QCOMPARE(screens.platform.dialogs.shown.last().title, QStringLiteral("Reset Failed"));
        QCOMPARE(screens.platform.topDialogName(), QStringLiteral("ForgotPasswordDialog"));
        QVERIFY(qobject_cast<ForgotPasswordDialog*>(dialog)->isCodeSent());

        QTest::mouseClick(find<QPushButton>(dialog, QStringLiteral("forgotPasswordCloseButton")),
                          Qt::LeftButton);
        TestPlatform::settle();
        QCOMPARE(screens.platform.openDialogCount(), 0);
        // The new dialog opens at step one, yet its identifier still reads admin, so that value is
        // kept somewhere that outlives the closed dialog widget.
        [[maybe_unused]] QCoro::Task<QVariant> second =
            screens.platform.navigator->showDialog(new ForgotPasswordDialog, false);
        QWidget* reopened = screens.topDialog();
        QCOMPARE(text(reopened, QStringLiteral("forgotPasswordTitle")), QStringLiteral("Forgot Password"));
        QCOMPARE(find<QLineEdit>(reopened, QStringLiteral("resetIdentifierField"))->text(),
                 QStringLiteral("admin"));
    }
};

// QTEST_MAIN creates the application object that the widgets, clipboard and focus checks need.
QTEST_MAIN(AuthScreensTest)
#include "auth_screens_test.moc"
