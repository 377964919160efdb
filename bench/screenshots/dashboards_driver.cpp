// Takes the screenshots of the three role dashboards: starts the application module exactly as the engine
// does (rollvane_app_main: real clock, settings, keychain and network), signs each demo account in through
// the real widgets against a running reference backend (second-factor codes from its development outbox),
// waits for the dashboard's figures and grabs the window at each size, then signs out.
//
//   rollvane_dashboard_screenshots --out DIR --password PW
//
// The backend's address comes from data/rollvane.ini beside this program, as for the desk program.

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
#include <cstdio>

#include "api_config/api_config.h"
#include "components/common/dashboard_shimmer_loader.h"
#include "framework/dialog_overlay.h"
#include "main.h"
#include "screens/dashboard/dashboard_view.h"

namespace {

const QList<QSize> kSizes = {QSize(1280, 720), QSize(390, 844)};
constexpr int kWaitMs = 15000;

struct Account {
    QString user;
    QString codeButton;  // the second-factor channel to use; "" when the account has none
    QString shot;
};

const QList<Account> kAccounts = {
    {QStringLiteral("superadmin"), QString(), QStringLiteral("07_dashboard_super_admin")},
    {QStringLiteral("admin"), QStringLiteral("sendEmailCodeButton"), QStringLiteral("08_dashboard_admin")},
    {QStringLiteral("clerk"), QStringLiteral("sendSmsCodeButton"), QStringLiteral("09_dashboard_data_clerk")},
};

[[noreturn]] void fail(const QString& what) {
    std::fprintf(stderr, "dashboard screenshots: %s\n", qPrintable(what));
    std::exit(1);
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
T* visibleChild(QWidget* root, const QString& name = {}) {
    for (T* candidate : root->findChildren<T*>(name)) {
        if (candidate->isVisible()) {
            return candidate;
        }
    }
    return nullptr;
}

template <typename T>
T* waitForChild(QWidget* root, const QString& name) {
    T* found = nullptr;
    if (!QTest::qWaitFor([&] { return (found = visibleChild<T>(root, name)) != nullptr; }, kWaitMs)) {
        fail(QStringLiteral("%1 did not appear").arg(name));
    }
    return found;
}

QWidget* waitForDialog(QWidget* root, const QString& name) {
    if (!QTest::qWaitFor([&] { return topDialog(root) && topDialog(root)->objectName() == name; }, kWaitMs)) {
        fail(QStringLiteral("dialog %1 did not open").arg(name));
    }
    return topDialog(root);
}

void click(QWidget* root, const QString& buttonName) {
    QTest::mouseClick(waitForChild<QPushButton>(root, buttonName), Qt::LeftButton);
}

// Lets layouts and re-renders after the width rules settle before the grab.
void capture(QWidget* root, const QString& folder, const QString& name) {
    for (const QSize& size : kSizes) {
        root->resize(size);
        QTest::qWait(400);
        const QString file = QDir(folder).filePath(
            QStringLiteral("%1_%2x%3.png").arg(name).arg(size.width()).arg(size.height()));
        if (!root->grab().save(file)) {
            fail(QStringLiteral("could not write %1").arg(file));
        }
        std::printf("%s\n", qPrintable(file));
    }
    root->resize(kSizes.first());
    QTest::qWait(100);
}

// The newest second-factor code the backend "sent" to `user`, from its development outbox.
QString latestCode(QNetworkAccessManager& network, const QString& user) {
    QNetworkReply* reply =
        network.get(QNetworkRequest(QUrl(ApiConfig::current().baseUrl() + QStringLiteral("/dev/outbox"))));
    if (!QTest::qWaitFor([reply] { return reply->isFinished(); }, kWaitMs)) {
        fail(QStringLiteral("the outbox did not answer"));
    }
    const QJsonArray entries =
        QJsonDocument::fromJson(reply->readAll()).object().value(QStringLiteral("data")).toArray();
    reply->deleteLater();
    for (qsizetype i = entries.size() - 1; i >= 0; --i) {
        const QJsonObject entry = entries.at(i).toObject();
        if (entry.value(QStringLiteral("username")).toString() == user) {
            return entry.value(QStringLiteral("code")).toString();
        }
    }
    fail(QStringLiteral("no code for %1 in the outbox").arg(user));
}

// Replaces what the field holds, as a user would: the sign-in page keeps the last identifier.
void type(QLineEdit* field, const QString& text) {
    field->selectAll();
    QTest::keyClicks(field, text);
}

void signIn(QWidget* root, QNetworkAccessManager& network, const Account& account, const QString& password) {
    type(waitForChild<QLineEdit>(root, QStringLiteral("identifierField")), account.user);
    type(waitForChild<QLineEdit>(root, QStringLiteral("passwordField")), password);
    click(root, QStringLiteral("loginButton"));
    if (account.codeButton.isEmpty()) {
        return;
    }
    click(waitForDialog(root, QStringLiteral("MfaChannelSelectionDialog")), account.codeButton);
    QWidget* verification = waitForDialog(root, QStringLiteral("MfaVerificationDialog"));
    QTest::keyClicks(waitForChild<QLineEdit>(verification, QStringLiteral("mfaCodeField")),
                     latestCode(network, account.user));
}

// The role view is up and no skeleton is left.
void waitForFigures(QWidget* root) {
    if (!QTest::qWaitFor(
            [root] {
                return visibleChild<DashboardView>(root) && !visibleChild<DashboardShimmerLoader>(root);
            },
            kWaitMs)) {
        fail(QStringLiteral("the dashboard did not finish loading"));
    }
}

void signOut(QWidget* root) {
    click(root, QStringLiteral("sideBarLogoutButton"));
    if (!QTest::qWaitFor([root] { return visibleChild<QLineEdit>(root, QStringLiteral("identifierField")); },
                         kWaitMs)) {
        fail(QStringLiteral("sign-out did not return to the login page"));
    }
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("Folder for the PNG files."),
                                 QStringLiteral("dir"));
    const QCommandLineOption password(QStringLiteral("password"),
                                      QStringLiteral("The demo accounts' password."), QStringLiteral("pw"));
    parser.addOptions({out, password});
    parser.process(application);
    const QString folder = parser.value(out);
    if (folder.isEmpty() || !QDir().mkpath(folder) || !parser.isSet(password)) {
        fail(QStringLiteral("--out DIR and --password PW are required"));
    }

    QWidget* root = rollvane_app_main(0, nullptr);
    if (!root) {
        fail(QStringLiteral("the application did not start"));
    }
    root->resize(kSizes.first());
    root->show();
    if (!QTest::qWaitForWindowExposed(root)) {
        fail(QStringLiteral("the window was not shown"));
    }

    QNetworkAccessManager network;
    for (const Account& account : kAccounts) {
        signIn(root, network, account, parser.value(password));
        waitForFigures(root);
        capture(root, folder, account.shot);
        // Leaves no session behind in the credential store.
        signOut(root);
    }
    rollvane_app_shutdown();
    return 0;
}
