// Takes the screenshots of the sign-in screens and the signed-in frame: starts the application module
// exactly as the engine does (rollvane_app_main: real clock, settings, keychain and network), signs in
// through the real widgets against a running reference backend, reads the second-factor code from its
// development outbox, and grabs the window at each size.
//
//   rollvane_screenshots --out DIR --user admin --password PW
//
// The backend's address comes from data/rollvane.ini beside this program, as for the desk program. The
// steps run inside the application's own event loop, as a user's clicks would.

#include <qcoro/qcoronetworkreply.h>
#include <qcoro/qcorotask.h>
#include <qcoro/qcorotimer.h>
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "api_config/api_config.h"
#include "framework/dialog_overlay.h"
#include "main.h"
#include "screens/main_layout/main_layout.h"

using namespace std::chrono_literals;

namespace {

const QList<QSize> kSizes = {QSize(1280, 720), QSize(390, 844)};
constexpr auto kWait = 30s;
constexpr auto kPoll = 50ms;
// Long enough for layouts, re-renders after the width rule and the dialog fade-in to settle.
constexpr auto kSettle = 400ms;

struct Options {
    QString folder;
    QString user;
    QString password;
};

QWidget* gRoot = nullptr;
QString gFolder;

// Keeps a picture of the moment things went wrong, then ends at once: the application module is not
// shut down in order after a failure.
[[noreturn]] void fail(const QString& what) {
    std::fprintf(stderr, "screenshots: %s\n", qPrintable(what));
    if (gRoot) {
        const QString file = QDir(gFolder).filePath(QStringLiteral("failure.png"));
        gRoot->grab().save(file);
        std::fprintf(stderr, "screenshots: the window at that moment: %s\n", qPrintable(file));
    }
    std::fflush(nullptr);
    std::_Exit(1);
}

QWidget* topDialog(QWidget* root) {
    for (auto* overlay : root->findChildren<DialogOverlay*>(Qt::FindDirectChildrenOnly)) {
        if (overlay->isVisible() && overlay->isEnabled()) {
            return overlay->content();
        }
    }
    return nullptr;
}

template <typename T>
T* visibleChild(QWidget* root, const QString& name) {
    for (T* candidate : root->findChildren<T*>(name)) {
        if (candidate->isVisible()) {
            return candidate;
        }
    }
    return nullptr;
}

QCoro::Task<> waitUntil(std::function<bool()> condition, QString what) {
    for (auto waited = 0ms; !condition(); waited += kPoll) {
        if (waited > kWait) {
            fail(QStringLiteral("%1 did not happen").arg(what));
        }
        co_await QCoro::sleepFor(kPoll);
    }
}

// Descriptions are built before each co_await: GCC 12 destroys a temporary in a co_await argument twice.
template <typename T>
QCoro::Task<T*> waitForChild(QWidget* root, QString name) {
    const QString shown = name.isEmpty() ? QString::fromUtf8(T::staticMetaObject.className()) : name;
    const QString what = QStringLiteral("showing %1").arg(shown);
    co_await waitUntil([root, name] { return visibleChild<T>(root, name) != nullptr; }, what);
    co_return visibleChild<T>(root, name);
}

QCoro::Task<QWidget*> waitForDialog(QWidget* root, QString name) {
    const QString what = QStringLiteral("opening %1").arg(name);
    co_await waitUntil([root, name] { return topDialog(root) && topDialog(root)->objectName() == name; },
                       what);
    co_return topDialog(root);
}

QCoro::Task<> click(QWidget* root, QString buttonName) {
    QPushButton* button = co_await waitForChild<QPushButton>(root, buttonName);
    QTest::mouseClick(button, Qt::LeftButton);
}

void save(QWidget* root, const QString& name) {
    const QString file = QDir(gFolder).filePath(name + QStringLiteral(".png"));
    if (!root->grab().save(file)) {
        fail(QStringLiteral("could not write %1").arg(file));
    }
    std::printf("%s\n", qPrintable(file));
}

QCoro::Task<> capture(QWidget* root, QString name) {
    for (const QSize& size : kSizes) {
        root->resize(size);
        co_await QCoro::sleepFor(kSettle);
        save(root, QStringLiteral("%1_%2x%3").arg(name).arg(size.width()).arg(size.height()));
    }
    root->resize(kSizes.first());
    co_await QCoro::sleepFor(kSettle);
}

// The newest code the backend "sent" to `user`, from its development outbox.
QCoro::Task<QString> latestCode(QNetworkAccessManager& network, QString user) {
    QNetworkReply* reply = co_await network.get(
        QNetworkRequest(QUrl(ApiConfig::current().baseUrl() + QStringLiteral("/dev/outbox"))));
    const QJsonArray entries =
        QJsonDocument::fromJson(reply->readAll()).object().value(QStringLiteral("data")).toArray();
    reply->deleteLater();
    for (qsizetype i = entries.size() - 1; i >= 0; --i) {
        const QJsonObject entry = entries.at(i).toObject();
        if (entry.value(QStringLiteral("username")).toString() == user) {
            co_return entry.value(QStringLiteral("code")).toString();
        }
    }
    fail(QStringLiteral("no code for %1 in the outbox").arg(user));
}

QCoro::Task<> drive(QWidget* root, Options options) {
    root->resize(kSizes.first());
    root->show();
    auto* identifier = co_await waitForChild<QLineEdit>(root, QStringLiteral("identifierField"));
    co_await capture(root, QStringLiteral("01_login"));

    co_await click(root, QStringLiteral("forgotPasswordLink"));
    QWidget* forgot = co_await waitForDialog(root, QStringLiteral("ForgotPasswordDialog"));
    co_await capture(root, QStringLiteral("02_forgot_password"));
    co_await click(forgot, QStringLiteral("forgotPasswordCloseButton"));

    QTest::keyClicks(identifier, options.user);
    QTest::keyClicks(co_await waitForChild<QLineEdit>(root, QStringLiteral("passwordField")),
                     options.password);
    co_await click(root, QStringLiteral("loginButton"));
    QWidget* channels = co_await waitForDialog(root, QStringLiteral("MfaChannelSelectionDialog"));
    co_await capture(root, QStringLiteral("03_mfa_channel"));

    co_await click(channels, QStringLiteral("sendEmailCodeButton"));
    QWidget* verification = co_await waitForDialog(root, QStringLiteral("MfaVerificationDialog"));
    co_await capture(root, QStringLiteral("04_mfa_verification"));

    QNetworkAccessManager network;
    const QString code = co_await latestCode(network, options.user);
    QTest::keyClicks(co_await waitForChild<QLineEdit>(verification, QStringLiteral("mfaCodeField")), code);
    MainLayout* frame = co_await waitForChild<MainLayout>(root, QString());
    co_await capture(root, QStringLiteral("05_signed_in"));

    root->resize(kSizes.last());
    co_await QCoro::sleepFor(kSettle);
    frame->openDrawer();
    co_await QCoro::sleepFor(kSettle);
    save(root, QStringLiteral("06_signed_in_drawer_390x844"));
    frame->closeDrawer();
    root->resize(kSizes.first());
    co_await QCoro::sleepFor(kSettle);

    // Leaves no session behind in the credential store.
    co_await click(root, QStringLiteral("sideBarLogoutButton"));
    co_await waitForChild<QLineEdit>(root, QStringLiteral("identifierField"));
    QCoreApplication::exit(0);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("Folder for the PNG files."),
                                 QStringLiteral("dir"));
    const QCommandLineOption user(QStringLiteral("user"), QStringLiteral("Account to sign in with."),
                                  QStringLiteral("name"), QStringLiteral("admin"));
    const QCommandLineOption password(QStringLiteral("password"), QStringLiteral("Its password."),
                                      QStringLiteral("pw"));
    parser.addOptions({out, user, password});
    parser.process(application);
    const Options options{parser.value(out), parser.value(user), parser.value(password)};
    if (options.folder.isEmpty() || !QDir().mkpath(options.folder) || !parser.isSet(password)) {
        fail(QStringLiteral("--out DIR and --password PW are required"));
    }
    gFolder = options.folder;

    QWidget* root = rollvane_app_main(0, nullptr);
    if (!root) {
        fail(QStringLiteral("the application did not start"));
    }
    gRoot = root;
    QCoro::Task<> steps;
    QTimer::singleShot(0, &application, [&] { steps = drive(root, options); });
    const int result = application.exec();
    rollvane_app_shutdown();
    return result;
}
