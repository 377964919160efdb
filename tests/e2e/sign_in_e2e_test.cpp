// Sign-in, session restore, sign-out and password reset through the real sign-in screens, against the
// real reference backend and the real protected credential store (the Secret Service on the test's
// D-Bus session). Codes are read from the backend's development outbox.
#include <QAbstractButton>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>
#include <memory>

#include "api_client.h"
#include "api_config/api_config.h"
#include "components/animated_success_dialog.h"
#include "controllers/auth_controller.h"
#include "dev_server_process.h"
#include "framework/controller_registry.h"
#include "framework/keychain_credential_store.h"
#include "framework/network_http_transport.h"
#include "framework/platform.h"
#include "framework/settings_key_value_store.h"
#include "framework/system_clock.h"
#include "framework/widget_navigator.h"
#include "my_app.h"
#include "routes/routes.h"
#include "utils/widget_dialog_service.h"

namespace {

// The seeded accounts share this password in the throwaway database of this test only.
const QString kDemoPassword = QStringLiteral("e2e-SignIn-4");
const QString kAccessTokenKey = QStringLiteral("access_token");
const QString kRefreshTokenKey = QStringLiteral("refresh_token");
// Generous: the backend answers in milliseconds, but CI machines are shared.
constexpr int kWaitMs = 15000;

// The keychain service of this run only, so that runs never see each other's secrets.
const QString& serviceName() {
    static const QString name =
        QStringLiteral("RollvaneSignInE2e-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    return name;
}

// Each call uses a fresh store, so the value comes from the Secret Service and never from a store's memory.
std::optional<QString> readSecret(const QString& key) {
    KeychainCredentialStore store(serviceName());
    auto read = store.read(key);
    return QCoro::waitFor(read);
}

bool writeSecret(const QString& key, const QString& value) {
    KeychainCredentialStore store(serviceName());
    auto write = store.write(key, value);
    return QCoro::waitFor(write);
}

bool removeSecret(const QString& key) {
    KeychainCredentialStore store(serviceName());
    auto remove = store.remove(key);
    return QCoro::waitFor(remove);
}

}  // namespace

// A user's steps: wait until the control can be used, then use it. Macros, so that a control that never
// becomes usable ends the test function with a message instead of a null pointer.
#define CLICK_WHEN_READY(name)                                                                           \
    do {                                                                                                 \
        QTRY_VERIFY2_WITH_TIMEOUT(clickable(name), qPrintable(name + QStringLiteral(" on ") + screen()), \
                                  kWaitMs);                                                              \
        QTest::mouseClick(clickable(name), Qt::LeftButton);                                              \
    } while (false)

#define TYPE_WHEN_SHOWN(name, text)                                                               \
    do {                                                                                          \
        QTRY_VERIFY2_WITH_TIMEOUT(shown<QLineEdit>(name),                                         \
                                  qPrintable(name + QStringLiteral(" on ") + screen()), kWaitMs); \
        QTest::keyClicks(shown<QLineEdit>(name), text);                                           \
    } while (false)

// Helpers check with QVERIFY, which only leaves the helper; the test function stops here too.
#define RETURN_IF_FAILED()              \
    do {                                \
        if (QTest::currentTestFailed()) \
            return;                     \
    } while (false)

class SignInE2eTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<DevServerProcess> _server;
    std::unique_ptr<ApiClient> _client;

    // The platform of one run of the application, as the entry point installs it; only the keychain
    // service name and the settings folder belong to this test.
    QTemporaryDir _dataFolder;
    SystemClock _clock;
    NetworkHttpTransport _http;
    WidgetDialogService _dialogs;
    std::unique_ptr<SettingsKeyValueStore> _keyValues;
    std::unique_ptr<KeychainCredentialStore> _credentials;
    std::unique_ptr<MyApp> _app;

    AuthController& auth() { return ControllerRegistry::instance().find<AuthController>(); }
    WidgetNavigator& navigator() { return _app->navigator(); }
    QWidget* window() { return _app->rootWidget(); }
    QString route() { return navigator().currentRoute(); }

    // Builds the application the way start-up does, with a credential store that knows nothing yet.
    void startApp() {
        _keyValues =
            std::make_unique<SettingsKeyValueStore>(_dataFolder.filePath(QStringLiteral("settings.ini")));
        _credentials = std::make_unique<KeychainCredentialStore>(serviceName());
        Platform& platform = Platform::current();
        platform.clock = &_clock;
        platform.keyValueStore = _keyValues.get();
        platform.credentialStore = _credentials.get();
        platform.http = &_http;
        platform.dialogs = &_dialogs;
        _app = std::make_unique<MyApp>();
        window()->resize(1280, 720);
        window()->show();
    }

    // Closes the application as shutdown does; its window belongs to whoever shows it, here the test.
    void stopApp() {
        if (!_app) {
            return;
        }
        delete window();
        _app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Platform::current() = Platform{};
        _credentials.reset();
        _keyValues.reset();
    }

    // The visible widget called `name`; dialogs that were closed may linger hidden until deleted.
    template <typename T = QWidget>
    T* shown(const QString& name) {
        for (T* widget : window()->findChildren<T*>(name)) {
            if (widget->isVisible()) {
                return widget;
            }
        }
        return nullptr;
    }

    // The visible, enabled button called `name`: one a user could click now.
    QAbstractButton* clickable(const QString& name) {
        QAbstractButton* button = shown<QAbstractButton>(name);
        return button && button->isEnabled() ? button : nullptr;
    }

    // What the user sees, for failure messages: the route and the text of every open feedback dialog.
    QString screen() {
        QString text = QStringLiteral("route %1").arg(route());
        for (QLabel* label : window()->findChildren<QLabel*>()) {
            if (label->isVisible() && (label->objectName() == QLatin1String("dialogTitle") ||
                                       label->objectName() == QLatin1String("dialogMessage"))) {
                text += QStringLiteral("; %1: \"%2\"").arg(label->objectName(), label->text());
            }
        }
        return text;
    }

    // The OK button of the visible success dialog titled `title`.
    QAbstractButton* successOkButton(const QString& title) {
        for (auto* dialog : window()->findChildren<AnimatedSuccessDialog*>()) {
            auto* label = dialog->findChild<QLabel*>(QStringLiteral("dialogTitle"));
            auto* ok = dialog->findChild<QAbstractButton*>(QStringLiteral("dialogOkButton"));
            if (dialog->isVisible() && label && label->text() == title && ok && ok->isEnabled()) {
                return ok;
            }
        }
        return nullptr;
    }

    // The latest outbox message to `username` for `purpose` ("sign_in" or "password_reset").
    QJsonObject latestOutboxEntry(const QString& username, const QString& purpose) {
        const QJsonArray entries = _client->outbox();
        for (qsizetype i = entries.size() - 1; i >= 0; --i) {
            const QJsonObject entry = entries.at(i).toObject();
            if (entry.value(QStringLiteral("username")).toString() == username &&
                entry.value(QStringLiteral("purpose")).toString() == purpose) {
                return entry;
            }
        }
        return {};
    }

    // Types into the login page's fields and presses its button, as a user does.
    void submitLoginPage(const QString& identifier, const QString& password) {
        TYPE_WHEN_SHOWN(QStringLiteral("identifierField"), identifier);
        TYPE_WHEN_SHOWN(QStringLiteral("passwordField"), password);
        // The fields reach the controller only through the user's edits.
        QCOMPARE(auth().identifierController(), identifier);
        QCOMPARE(auth().passwordController(), password);
        CLICK_WHEN_READY(QStringLiteral("loginButton"));
    }

    void expectSignedInAs(const QString& username) {
        QTRY_VERIFY2_WITH_TIMEOUT(route() == Routes::dashboard && !navigator().isDialogOpen(),
                                  qPrintable(screen()), kWaitMs);
        QVERIFY(auth().isLoggedIn());
        QVERIFY(auth().currentUser().has_value());
        QCOMPARE(auth().currentUser()->username, username);
    }

private slots:
    void initTestCase() {
        QVERIFY(_dataFolder.isValid());
        // Without a usable Secret Service the store keeps secrets in memory or fails to keep them, and a
        // restore within one store could still seem to work. A secret one store writes must be readable by
        // a fresh one.
        const QString probe = QUuid::createUuid().toString();
        if (!writeSecret(QStringLiteral("probe"), probe) || readSecret(QStringLiteral("probe")) != probe) {
            QFAIL(
                "No usable Secret Service on this D-Bus session: a secret written by one credential store "
                "cannot be read back by another. Run this test through scripts/test (dbus-run-session + "
                "scripts/tools/with_keyring).");
        }
        QVERIFY(removeSecret(QStringLiteral("probe")));

        _server = std::make_unique<DevServerProcess>(
            QStringList{QStringLiteral("--seed"), QStringLiteral("demo"), QStringLiteral("--demo-password"),
                        kDemoPassword, QStringLiteral("--dev-outbox")});
        QVERIFY2(_server->start(), qPrintable(_server->standardError()));
        _client = std::make_unique<ApiClient>(_server->baseUrl());
        const auto config = ApiConfig::fromBaseUrl(_server->baseUrl().toString(QUrl::StripTrailingSlash));
        QVERIFY(std::holds_alternative<ApiConfig>(config));
        ApiConfig::install(std::get<ApiConfig>(config));
    }

    void init() {
        QVERIFY(removeSecret(kAccessTokenKey));
        QVERIFY(removeSecret(kRefreshTokenKey));
        startApp();
        QTRY_COMPARE_WITH_TIMEOUT(route(), Routes::login, kWaitMs);
    }

    void cleanup() {
        stopApp();
        removeSecret(kAccessTokenKey);
        removeSecret(kRefreshTokenKey);
    }

    void superAdministratorSignsInWithoutASecondFactor() {
        submitLoginPage(QStringLiteral("superadmin"), kDemoPassword);
        RETURN_IF_FAILED();
        expectSignedInAs(QStringLiteral("superadmin"));
        RETURN_IF_FAILED();
        QVERIFY(!shown(QStringLiteral("MfaChannelSelectionDialog")));
        QVERIFY2(readSecret(kAccessTokenKey).has_value(), "the access token is not in the Secret Service");
        QVERIFY2(readSecret(kRefreshTokenKey).has_value(), "the refresh token is not in the Secret Service");
    }

    // One session from the e-mailed code through a restart of the application to signing out.
    void adminSessionLivesInTheCredentialStoreFromSignInToSignOut() {
        submitLoginPage(QStringLiteral("admin"), kDemoPassword);
        RETURN_IF_FAILED();
        CLICK_WHEN_READY(QStringLiteral("sendEmailCodeButton"));
        QTRY_VERIFY2_WITH_TIMEOUT(shown(QStringLiteral("mfaCodeField")), qPrintable(screen()), kWaitMs);
        QVERIFY(!shown(QStringLiteral("MfaChannelSelectionDialog")));

        const QJsonObject sent = latestOutboxEntry(QStringLiteral("admin"), QStringLiteral("sign_in"));
        QCOMPARE(sent.value(QStringLiteral("channel")).toString(), QStringLiteral("email"));
        const QString code = sent.value(QStringLiteral("code")).toString();
        QCOMPARE(code.size(), 6);
        // The sixth character submits the code by itself.
        TYPE_WHEN_SHOWN(QStringLiteral("mfaCodeField"), code);
        expectSignedInAs(QStringLiteral("admin"));
        RETURN_IF_FAILED();

        const std::optional<QString> accessToken = readSecret(kAccessTokenKey);
        QVERIFY2(accessToken.has_value(), "the access token is not in the Secret Service");
        QVERIFY2(readSecret(kRefreshTokenKey).has_value(), "the refresh token is not in the Secret Service");

        // A restart: a new application with a new store finds the session only in the Secret Service, and
        // the profile request brings the user back.
        stopApp();
        startApp();
        expectSignedInAs(QStringLiteral("admin"));
        RETURN_IF_FAILED();
        QCOMPARE(auth().currentUser()->role, QStringLiteral("admin"));

        CLICK_WHEN_READY(QStringLiteral("sideBarLogoutButton"));
        QTRY_VERIFY2_WITH_TIMEOUT(route() == Routes::login && shown(QStringLiteral("loginPage")),
                                  qPrintable(screen()), kWaitMs);
        QVERIFY(!auth().isLoggedIn());
        QVERIFY(!auth().currentUser().has_value());
        QVERIFY(shown<QLineEdit>(QStringLiteral("passwordField"))->text().isEmpty());
        QVERIFY2(!readSecret(kAccessTokenKey).has_value(), "the access token outlived the sign-out");
        QVERIFY2(!readSecret(kRefreshTokenKey).has_value(), "the refresh token outlived the sign-out");
        // The sign-out reached the backend: the old token no longer opens the profile.
        const ApiResult profile = _client->get(QStringLiteral("/api/auth/profile"), *accessToken);
        QVERIFY2(profile.status == 401, profile.describe().constData());
    }

    void passwordResetThroughTheOutboxLetsTheNewPasswordSignIn() {
        const QString username = QStringLiteral("clerk2");
        const QString newPassword = QStringLiteral("Reset-e2e-Clerk2");

        CLICK_WHEN_READY(QStringLiteral("forgotPasswordLink"));
        TYPE_WHEN_SHOWN(QStringLiteral("resetIdentifierField"), QStringLiteral("clerk2@rollvane.test"));
        CLICK_WHEN_READY(QStringLiteral("sendResetCodeButton"));
        QTRY_VERIFY2_WITH_TIMEOUT(successOkButton(QStringLiteral("Code Dispatched")), qPrintable(screen()),
                                  kWaitMs);
        QTest::mouseClick(successOkButton(QStringLiteral("Code Dispatched")), Qt::LeftButton);

        QTRY_VERIFY2_WITH_TIMEOUT(shown<QLineEdit>(QStringLiteral("resetCodeField")), qPrintable(screen()),
                                  kWaitMs);
        const QJsonObject sent = latestOutboxEntry(username, QStringLiteral("password_reset"));
        QCOMPARE(sent.value(QStringLiteral("to")).toString(), QStringLiteral("clerk2@rollvane.test"));
        TYPE_WHEN_SHOWN(QStringLiteral("resetCodeField"), sent.value(QStringLiteral("code")).toString());
        TYPE_WHEN_SHOWN(QStringLiteral("newPasswordField"), newPassword);
        CLICK_WHEN_READY(QStringLiteral("updatePasswordButton"));
        QTRY_VERIFY2_WITH_TIMEOUT(successOkButton(QStringLiteral("Password Updated")), qPrintable(screen()),
                                  kWaitMs);
        QTest::mouseClick(successOkButton(QStringLiteral("Password Updated")), Qt::LeftButton);
        QTRY_VERIFY2_WITH_TIMEOUT(
            !navigator().isDialogOpen() && !shown(QStringLiteral("ForgotPasswordDialog")),
            qPrintable(screen()), kWaitMs);

        const ApiResult oldPassword = _client->post(
            QStringLiteral("/api/auth/login"),
            {{QStringLiteral("identifier"), username}, {QStringLiteral("password"), kDemoPassword}});
        QVERIFY2(!oldPassword.success(), oldPassword.describe().constData());

        submitLoginPage(username, newPassword);
        RETURN_IF_FAILED();
        expectSignedInAs(username);
    }

    void cleanupTestCase() {
        stopApp();
        removeSecret(kAccessTokenKey);
        removeSecret(kRefreshTokenKey);
    }
};

QTEST_MAIN(SignInE2eTest)
#include "sign_in_e2e_test.moc"
