// Each demo account signs in against the real reference backend and lands on its own dashboard, showing
// the figures that the backend's dashboard endpoint gives for that account; a card opens its page.
#include <QJsonArray>
#include <QJsonObject>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "api_client.h"
#include "api_config/api_config.h"
#include "controllers/auth_controller.h"
#include "controllers/dashboard_controller.h"
#include "dev_server_process.h"
#include "framework/controller_registry.h"
#include "framework/memory_credential_store.h"
#include "framework/network_http_transport.h"
#include "framework/platform.h"
#include "framework/widget_navigator.h"
#include "manual_clock.h"
#include "memory_key_value_store.h"
#include "models/json_field_reader.h"
#include "my_app.h"
#include "routes/routes.h"
#include "screens/dashboard/assigned_meeting_row.h"
#include "screens/dashboard/dashboard_page.h"
#include "screens/dashboard/dashboard_view.h"
#include "screens/dashboard/kpi_card.h"
#include "screens/dashboard/meeting_summary_row.h"
#include "screens/dashboard/section_card.h"
#include "screens/main_layout/main_layout.h"
#include "utils/widget_dialog_service.h"

namespace {

// The seeded accounts share this password in the throwaway database of this test only.
const QString kDemoPassword = QStringLiteral("e2e-Dashboard-7");

// Converts a metric or id from the backend's JSON through JsonFieldReader::asText, so a JSON
// number and a string compare as text with what a card or route holds.
QString text(const QJsonValue& value) {
    return JsonFieldReader::asText(value);
}

}  // namespace

// Signs each demo account in through a complete MyApp against one DevServerProcess shared by every
// slot. init builds a fresh application and fresh in-memory stores before each slot, and cleanup
// destroys them. ApiClient reads the same endpoints directly, so the screen is compared with the
// backend's own answer.
class DashboardE2eTest : public QObject {
    Q_OBJECT

private:
    // Started once in initTestCase; its database holds the seeded demo accounts for every slot.
    std::unique_ptr<DevServerProcess> _server;
    // Reaches the backend outside the application, for the expected figures and the outbox codes.
    std::unique_ptr<ApiClient> _client;

    // The platform of one run of the application, as the entry point would install it, except for a
    // clock that never fires and stores that forget everything at the end of the test.
    ManualClock _clock;
    NetworkHttpTransport _http;
    // Recreated in init, so no token or setting from one slot reaches the next.
    std::unique_ptr<MemoryCredentialStore> _credentials;
    std::unique_ptr<MemoryKeyValueStore> _keyValues;
    WidgetDialogService _dialogs;
    std::unique_ptr<MyApp> _app;

    AuthController& auth() { return ControllerRegistry::instance().find<AuthController>(); }
    WidgetNavigator& navigator() { return _app->navigator(); }
    QWidget* window() { return _app->rootWidget(); }

    // The token the app stored after sign-in, so ApiClient asks the backend as the same user; no
    // stored token becomes an empty string.
    QString accessToken() {
        auto read = _credentials->read(QStringLiteral("access_token"));
        return QCoro::waitFor(read).value_or(QString());
    }

    // Signs in through the controller operations the sign-in screens call, with the outbox's code for a
    // second factor.
    bool signIn(const QString& username) {
        auth().identifierController.set(username);
        auth().passwordController.set(kDemoPassword);
        if (!QCoro::waitFor(auth().login())) {
            return false;
        }
        // No setup token means no second factor was asked for, so the result is whether login
        // already left the user signed in.
        if (!auth().mfaSetupToken().has_value()) {
            return auth().isLoggedIn();
        }
        // An account with a masked e-mail gets its code by e-mail, otherwise by SMS; the "admin"
        // and "clerk" rows rely on this choice.
        const QString channel =
            auth().maskedEmail().isEmpty() ? QStringLiteral("sms") : QStringLiteral("email");
        if (!QCoro::waitFor(auth().requestMfaCode(channel))) {
            return false;
        }
        // The code is read from the backend's development outbox, which --dev-outbox in
        // initTestCase turns on.
        auth().mfaCodeController.set(_client->latestCode(username));
        return QCoro::waitFor(auth().verifyMfa());
    }

    // Null while the current page is anything other than a DashboardPage.
    DashboardPage* dashboardPage() { return qobject_cast<DashboardPage*>(navigator().currentPage()); }

private slots:
    void initTestCase() {
        _server = std::make_unique<DevServerProcess>(
            QStringList{QStringLiteral("--listen"), QStringLiteral("127.0.0.1"), QStringLiteral("--seed"),
                        QStringLiteral("demo"), QStringLiteral("--demo-password"), kDemoPassword,
                        QStringLiteral("--dev-outbox")});
        QVERIFY2(_server->start(), qPrintable(_server->standardError()));
        _client = std::make_unique<ApiClient>(_server->baseUrl());
        // fromBaseUrl returns a variant; anything other than an ApiConfig fails the run before any
        // slot, and the installed config points the app at this server.
        const auto config = ApiConfig::fromBaseUrl(_server->baseUrl().toString(QUrl::StripTrailingSlash));
        QVERIFY(std::holds_alternative<ApiConfig>(config));
        ApiConfig::install(std::get<ApiConfig>(config));
    }

    void init() {
        _credentials = std::make_unique<MemoryCredentialStore>();
        _keyValues = std::make_unique<MemoryKeyValueStore>();
        // Every platform field is set before MyApp is constructed, so the application starts on
        // this test's clock, transport and stores.
        Platform& platform = Platform::current();
        platform.clock = &_clock;
        platform.http = &_http;
        platform.credentialStore = _credentials.get();
        platform.keyValueStore = _keyValues.get();
        platform.dialogs = &_dialogs;
        _app = std::make_unique<MyApp>();
        window()->resize(1280, 720);
        window()->show();
        // With an empty credential store the app starts at the login route; QTRY waits for that
        // first navigation.
        QTRY_COMPARE(navigator().currentRoute(), Routes::login);
    }

    void cleanup() {
        // The window is deleted before the app, then deferred deletions are flushed so no widget
        // from this slot survives into the next init. Resetting Platform drops the pointers to
        // stores that init replaces.
        delete window();
        _app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Platform::current() = Platform{};
    }

    // One row per account: the dashboard endpoint, page title, the metric keys in the order the
    // cards appear, the array filling the list and the objectName of the SectionCard showing it.
    // Both clerks share one dashboard and differ only in how they sign in.
    void eachAccountLandsOnItsDashboardWithTheBackendsFigures_data() {
        QTest::addColumn<QString>("username");
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("cardKeys");
        QTest::addColumn<QString>("listKey");
        QTest::addColumn<QString>("section");
        QTest::newRow("superadmin, no second factor")
            << QStringLiteral("superadmin") << QStringLiteral("/api/dashboard/super-admin")
            << QStringLiteral("Super Admin Overview")
            << QStringList{QStringLiteral("total_meetings"), QStringLiteral("total_attendees"),
                           QStringLiteral("total_stations"), QStringLiteral("total_users")}
            << QStringLiteral("recent_meetings") << QStringLiteral("recentMeetingsSection");
        QTest::newRow("admin, e-mailed code")
            << QStringLiteral("admin") << QStringLiteral("/api/dashboard/admin")
            << QStringLiteral("Admin Overview")
            << QStringList{QStringLiteral("total_meetings"), QStringLiteral("open_meetings"),
                           QStringLiteral("total_attendees"), QStringLiteral("active_clerks")}
            << QStringLiteral("recent_meetings") << QStringLiteral("recentMeetingsSection");
        QTest::newRow("clerk, texted code")
            << QStringLiteral("clerk") << QStringLiteral("/api/dashboard/data-clerk")
            << QStringLiteral("Clerk Attendance Workspace")
            << QStringList{QStringLiteral("assigned_meetings"), QStringLiteral("open_assigned_meetings"),
                           QStringLiteral("my_recorded_attendees")}
            << QStringLiteral("assigned_meetings_list") << QStringLiteral("assignedMeetingsSection");
        QTest::newRow("clerk2, no second factor")
            << QStringLiteral("clerk2") << QStringLiteral("/api/dashboard/data-clerk")
            << QStringLiteral("Clerk Attendance Workspace")
            << QStringList{QStringLiteral("assigned_meetings"), QStringLiteral("open_assigned_meetings"),
                           QStringLiteral("my_recorded_attendees")}
            << QStringLiteral("assigned_meetings_list") << QStringLiteral("assignedMeetingsSection");
    }

    void eachAccountLandsOnItsDashboardWithTheBackendsFigures() {
        QFETCH(QString, username);
        QFETCH(QString, endpoint);
        QFETCH(QString, title);
        QFETCH(QStringList, cardKeys);
        QFETCH(QString, listKey);
        QFETCH(QString, section);

        QVERIFY(signIn(username));
        QTRY_COMPARE(navigator().currentRoute(), Routes::dashboard);
        DashboardPage* page = dashboardPage();
        QVERIFY(page);
        QCOMPARE(page->frame()->title(), title);
        // Waits until the body is a DashboardView, then expects the controller to have finished
        // loading.
        QTRY_VERIFY(qobject_cast<DashboardView*>(page->body()));
        QVERIFY(!ControllerRegistry::instance().find<DashboardController>().isLoading());

        // Asked again with the app's own token, so the expected figures are this account's at this
        // moment.
        const ApiResult expected = _client->get(endpoint, accessToken());
        QVERIFY2(expected.success(), expected.describe().constData());
        const QJsonObject metrics = expected.dataObject().value(QStringLiteral("metrics")).toObject();
        const QList<KpiCard*> cards = qobject_cast<DashboardView*>(page->body())->cards();
        // Cards are matched to cardKeys by position, so a row's key order is the on-screen order
        // of the cards.
        QCOMPARE(cards.size(), cardKeys.size());
        for (qsizetype i = 0; i < cards.size(); ++i) {
            QVERIFY2(metrics.contains(cardKeys.at(i)), qPrintable(cardKeys.at(i)));
            QCOMPARE(cards.at(i)->value(), text(metrics.value(cardKeys.at(i))));
        }

        // The demo data gives every account figures and a list, so the comparison above is not of zeroes.
        QVERIFY(cards.first()->value() != QLatin1String("0"));

        // The list rows are the backend's items, in its order.
        const QJsonArray items = expected.dataObject().value(listKey).toArray();
        // An empty list would let the row comparison below pass without comparing anything.
        QVERIFY(!items.isEmpty());
        const QList<QWidget*> rows = page->findChild<SectionCard*>(section)->rows();
        QCOMPARE(rows.size(), items.size());
        for (qsizetype i = 0; i < rows.size(); ++i) {
            // The list key picks the row type: "recent_meetings" fills MeetingSummaryRow widgets,
            // the clerk list fills AssignedMeetingRow widgets.
            const QString shownTitle = listKey == QLatin1String("recent_meetings")
                                           ? qobject_cast<MeetingSummaryRow*>(rows.at(i))->title()
                                           : qobject_cast<AssignedMeetingRow*>(rows.at(i))->title();
            QCOMPARE(shownTitle, items.at(i).toObject().value(QStringLiteral("title")).toString());
        }

        // A figure card leads to the meetings list.
        QTest::mouseClick(cards.first(), Qt::LeftButton, {}, QPoint(10, 10));
        // Checked once rather than with QTRY, so the card's click changes the route before
        // mouseClick returns.
        QCOMPARE(navigator().currentRoute(), Routes::meetings);
        navigator().back();
        QCOMPARE(navigator().currentRoute(), Routes::dashboard);

        // The first list item leads to its meeting.
        {
            const QString meetingRoute =
                Routes::meetingDetails(text(items.first().toObject().value(QStringLiteral("id"))));
            // An assigned-meeting row opens its meeting through its action button, a summary row
            // through a click on the row; both must reach the details route built from the first
            // item's id.
            if (auto* row = qobject_cast<AssignedMeetingRow*>(rows.first())) {
                QTest::mouseClick(row->actionButton(), Qt::LeftButton);
            } else {
                QTest::mouseClick(rows.first(), Qt::LeftButton, {}, QPoint(10, 10));
            }
            QCOMPARE(navigator().currentRoute(), meetingRoute);
        }
    }

    // Only the super-admin dashboard has a top-stations section and a stations card, so this check
    // is a slot of its own rather than a data row.
    void theSuperAdministratorsStationsCardOpensThePollingStations() {
        QVERIFY(signIn(QStringLiteral("superadmin")));
        QTRY_VERIFY(dashboardPage() && qobject_cast<DashboardView*>(dashboardPage()->body()));
        const QJsonObject data =
            _client->get(QStringLiteral("/api/dashboard/super-admin"), accessToken()).dataObject();
        // The demo data has attendance at several stations, so the ranking is not empty.
        QVERIFY(!data.value(QStringLiteral("top_stations")).toArray().isEmpty());
        // The section shows one row per entry of the backend's top_stations array.
        QCOMPARE(
            dashboardPage()->findChild<SectionCard*>(QStringLiteral("topStationsSection"))->rows().size(),
            data.value(QStringLiteral("top_stations")).toArray().size());

        // The card is found by its objectName, not by its position among the cards.
        QTest::mouseClick(dashboardPage()->findChild<KpiCard*>(QStringLiteral("pollingStationsCard")),
                          Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(navigator().currentRoute(), Routes::pollingStations);
    }
};

// QTEST_MAIN creates the QApplication that the widgets need before any slot runs.
QTEST_MAIN(DashboardE2eTest)
#include "dashboard_e2e_test.moc"
