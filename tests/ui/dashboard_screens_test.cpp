/*
 * Drives the dashboard page and its three role views through a real WidgetNavigator. Backend
 * replies are scripted on the TestPlatform's fake HTTP transport, and controllers are registered
 * lazily in the ControllerRegistry. Each test signs in a role by setting the AuthController's
 * current user, scripts a reply for that role's dashboard path, opens the dashboard and settles
 * the event loop. It then inspects KPI cards, section rows, layout geometry and the current route,
 * finding widgets by object name. init builds a fresh platform, navigator and window for every
 * test, and cleanup tears them down again.
 */
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QVariantAnimation>
#include <QtTest>

#include "components/common/dashboard_shimmer_loader.h"
#include "controllers/auth_controller.h"
#include "controllers/dashboard_controller.h"
#include "controllers/navigation_controller.h"
#include "framework/controller_registry.h"
#include "framework/platform.h"
#include "routes/routes.h"
#include "screens/dashboard/admin_dashboard_view.h"
#include "screens/dashboard/assigned_meeting_row.h"
#include "screens/dashboard/dashboard_page.h"
#include "screens/dashboard/dashboard_palette.h"
#include "screens/dashboard/data_clerk_dashboard_view.h"
#include "screens/dashboard/icon_badge.h"
#include "screens/dashboard/kpi_card.h"
#include "screens/dashboard/meeting_summary_row.h"
#include "screens/dashboard/section_card.h"
#include "screens/dashboard/station_summary_row.h"
#include "screens/dashboard/super_admin_dashboard_view.h"
#include "screens/main_layout/main_layout.h"
#include "test_platform.h"

namespace {

// These are the request method and the three dashboard endpoints that scripted replies, held
// requests and request checks are keyed on.
const QByteArray kGet = "GET";
const QByteArray kSuperAdminPath = "/api/dashboard/super-admin";
const QByteArray kAdminPath = "/api/dashboard/admin";
const QByteArray kDataClerkPath = "/api/dashboard/data-clerk";

// Tall enough that no dashboard needs a vertical scroll bar, so widths are exactly the window's.
constexpr int kTallWindow = 2400;

// "/dashboard" opens the real page; every other route a plain label named after it.
RouteTable dashboardRoutes() {
    // Only the dashboard route builds a real page, so tapping any card or row can be checked
    // purely by the route it lands on.
    RouteTable routes;
    routes.add(Routes::dashboard, [](const RouteTable::Parameters&) { return new DashboardPage; });
    for (const QString& route : {Routes::login, Routes::meetings, Routes::meetingDetailsPattern,
                                 Routes::pollingStations, Routes::users}) {
        // The route is captured by value so each factory keeps its own copy; the loop variable
        // refers into a temporary list that is gone by the time a factory runs.
        routes.add(route, [route](const RouteTable::Parameters&) {
            auto* page = new QLabel(route);
            page->setObjectName(route);
            return page;
        });
    }
    return routes;
}

// Builds a QJsonObject from an initializer list so nested payloads can be written inline. A
// repeated key keeps the later value, because insert replaces the earlier one.
QJsonObject object(std::initializer_list<QPair<QString, QJsonValue>> pairs) {
    QJsonObject result;
    for (const auto& [key, value] : pairs) {
        result.insert(key, value);
    }
    return result;
}

}  // namespace

// The dashboard page and its three role views on a real navigator, fed by a scripted backend.
class DashboardScreensTest : public QObject {
    Q_OBJECT

private:
    // These fixtures are created in init and destroyed in cleanup. In init, _window takes
    // ownership of the navigator's root widget through reset.
    std::unique_ptr<TestPlatform> _platform;
    std::unique_ptr<WidgetNavigator> _navigator;
    std::unique_ptr<QWidget> _window;

    // Looks up the controller on every call. init registers it lazily and then calls this once, so
    // it already exists before any test signs in.
    AuthController& auth() { return ControllerRegistry::instance().find<AuthController>(); }
    FakeHttpTransport& http() { return _platform->http; }

    // A null QString clears the current user, which the "no user" data row relies on. Any other
    // string, even an unknown role like "auditor", signs in user 1 with exactly that role text.
    void signInAs(const QString& role) {
        if (role.isNull()) {
            auth().currentUser.set(std::nullopt);
        } else {
            auth().currentUser.set(UserModel{.id = 1, .firstName = QStringLiteral("Amina"), .role = role});
        }
    }

    // Opens the dashboard in a window of the given size and lets its load finish.
    DashboardPage* openDashboard(int width = 1280, int height = kTallWindow) {
        _window->resize(width, height);
        _navigator->toNamed(Routes::dashboard);
        // Settling runs pending events, so the deferred load and its scripted reply finish before
        // the page is inspected.
        TestPlatform::settle();
        // This is null if the current page is not a DashboardPage.
        auto* page = qobject_cast<DashboardPage*>(_navigator->currentPage());
        return page;
    }

    // Keeps the tall default height so only the width changes, then settles so the layouts react
    // to it.
    void resizeWindow(int width, int height = kTallWindow) {
        _window->resize(width, height);
        TestPlatform::settle();
    }

    // An empty name matches any child of type T, so the first match is returned; a missing widget
    // yields null.
    template <typename T>
    T* find(const QString& name = {}) const {
        return _window->findChild<T*>(name);
    }

    // Returns null if no KPI card carries that object name.
    KpiCard* card(const QString& name) const { return find<KpiCard>(name); }

    // Each row of the named section is cast to Row. A row of another type becomes a null entry
    // rather than being dropped, so the list size still equals the section's row count.
    template <typename Row>
    QList<Row*> rowsOf(const QString& sectionName) const {
        QList<Row*> rows;
        for (QWidget* row : find<SectionCard>(sectionName)->rows()) {
            rows.append(qobject_cast<Row*>(row));
        }
        return rows;
    }

    // Clicks at (8, 8), near the widget's top-left corner, with the left button and no modifiers.
    static void tap(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(8, 8)); }

private slots:
    // QtTest runs this before every test function and before every data row, so no state carries
    // over between cases.
    void init() {
        _platform = std::make_unique<TestPlatform>();
        _navigator = std::make_unique<WidgetNavigator>(dashboardRoutes());
        // The window owns the navigator's root widget from here, and cleanup deletes it through
        // _window.
        _window.reset(_navigator->rootWidget());
        _window->show();
        // The platform and the registry are both pointed at this navigator, so pages and
        // controllers navigate the same stack the tests inspect.
        Platform::current().navigator = _navigator.get();
        ControllerRegistry& registry = ControllerRegistry::instance();
        registry.setNavigator(_navigator.get());
        registry.lazyPut<AuthController>([] { return std::make_unique<AuthController>(); });
        registry.lazyPut<NavigationController>([] { return std::make_unique<NavigationController>(); });
        registry.lazyPut<DashboardController>([] { return std::make_unique<DashboardController>(); });
        // The auth and navigation controllers are created now. The DashboardController stays lazy
        // until the page asks for it, which the controller-lifetime test depends on.
        auth();
        ControllerRegistry::instance().find<NavigationController>();
        TestPlatform::settle();
    }

    void cleanup() {
        // Teardown runs in reverse of setup: registry first, then window, navigator and platform.
        ControllerRegistry::instance().reset();
        _window.reset();
        _navigator.reset();
        _platform.reset();
    }

    // Metrics of mixed JSON types must appear on the cards exactly as sent. 1234567 gets no
    // grouping, 2.5 is not rounded, a numeric string "12" passes through, and "n/a" is shown
    // rather than replaced.
    void figuresArePrintedAsReceived() {
        signInAs(QStringLiteral("super_admin"));
        http().replyEnvelope(kGet, kSuperAdminPath, true, {},
                             object({{QStringLiteral("metrics"),
                                      object({{QStringLiteral("total_meetings"), 1234567},
                                              {QStringLiteral("open_meetings"), QStringLiteral("12")},
                                              {QStringLiteral("closed_meetings"), 2.5},
                                              {QStringLiteral("total_attendees"), 0},
                                              {QStringLiteral("total_stations"), QStringLiteral("n/a")},
                                              {QStringLiteral("total_users"), 6},
                                              {QStringLiteral("total_clerks"), 3}})}}));
        openDashboard();

        QCOMPARE(card(QStringLiteral("totalMeetingsCard"))->value(), QStringLiteral("1234567"));
        // The subtitle is assembled from open_meetings and closed_meetings: "12" and 2.5 give "12
        // Open • 2.5 Closed".
        QCOMPARE(card(QStringLiteral("totalMeetingsCard"))->subtitle(),
                 QStringLiteral("12 Open • 2.5 Closed"));
        QCOMPARE(card(QStringLiteral("totalAttendeesCard"))->value(), QStringLiteral("0"));
        QCOMPARE(card(QStringLiteral("pollingStationsCard"))->value(), QStringLiteral("n/a"));
        QCOMPARE(card(QStringLiteral("systemUsersCard"))->value(), QStringLiteral("6"));
        // total_clerks of 3 fills the systemUsersCard subtitle.
        QCOMPARE(card(QStringLiteral("systemUsersCard"))->subtitle(), QStringLiteral("3 Data Clerks active"));
        QCOMPARE(card(QStringLiteral("systemUsersCard"))->title(), QStringLiteral("System Users"));
    }

    // With no metrics at all every figure is "0", the subtitles built from figures show 0 in place, and
    // every list shows its empty message.
    void emptyPayloadShowsZeroesAndEmptyMessages_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QStringList>("cards");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QStringList>("subtitles");
        QTest::addColumn<QStringList>("emptyMessages");
        // Cards are listed in display order with their titles and subtitles. Subtitles built from
        // a figure show 0 there, while fixed texts stay unchanged. The super administrator has two
        // lists and so two empty messages.
        QTest::newRow("super administrator")
            << QStringLiteral("super_admin") << kSuperAdminPath
            << QStringList{QStringLiteral("totalMeetingsCard"), QStringLiteral("totalAttendeesCard"),
                           QStringLiteral("pollingStationsCard"), QStringLiteral("systemUsersCard")}
            << QStringList{QStringLiteral("Total Meetings"), QStringLiteral("Total Attendees"),
                           QStringLiteral("Polling Stations"), QStringLiteral("System Users")}
            << QStringList{QStringLiteral("0 Open • 0 Closed"), QStringLiteral("Registered across meetings"),
                           QStringLiteral("Configured stations"), QStringLiteral("0 Data Clerks active")}
            << QStringList{QStringLiteral("No meetings found"),
                           QStringLiteral("No station attendance recorded yet")};
        // The administrator view has four cards but only the recent-meetings list, so it shows one
        // empty message.
        QTest::newRow("administrator")
            << QStringLiteral("admin") << kAdminPath
            << QStringList{QStringLiteral("totalMeetingsCard"), QStringLiteral("openMeetingsCard"),
                           QStringLiteral("totalAttendeesCard"), QStringLiteral("activeClerksCard")}
            << QStringList{QStringLiteral("Total Meetings"), QStringLiteral("Open Meetings"),
                           QStringLiteral("Total Attendees"), QStringLiteral("Active Clerks")}
            << QStringList{QStringLiteral("0 Open • 0 Closed"), QStringLiteral("Ready for attendance"),
                           QStringLiteral("Recorded across sessions"), QStringLiteral("Ready to record")}
            << QStringList{QStringLiteral("No meetings found")};
        // The data clerk view has three cards, and its open-meetings figure appears inside the
        // first card's subtitle.
        QTest::newRow("data clerk")
            << QStringLiteral("data_clerk") << kDataClerkPath
            << QStringList{QStringLiteral("assignedMeetingsCard"), QStringLiteral("openMeetingsCard"),
                           QStringLiteral("recordedAttendeesCard")}
            << QStringList{QStringLiteral("Assigned Meetings"), QStringLiteral("Open Meetings"),
                           QStringLiteral("My Recorded Attendees")}
            << QStringList{QStringLiteral("0 Open for registration"),
                           QStringLiteral("Ready to take attendance"),
                           QStringLiteral("Attendees you registered")}
            << QStringList{QStringLiteral("You have not been assigned to any meetings yet.")};
    }

    void emptyPayloadShowsZeroesAndEmptyMessages() {
        QFETCH(QString, role);
        QFETCH(QByteArray, path);
        QFETCH(QStringList, cards);
        QFETCH(QStringList, titles);
        QFETCH(QStringList, subtitles);
        QFETCH(QStringList, emptyMessages);
        signInAs(role);
        // This payload is an empty object, with no metrics or list keys at all.
        http().replyEnvelope(kGet, path, true, {}, QJsonObject{});
        openDashboard();

        // cards() must match the table index by index, so card order is checked as well as
        // content.
        const QList<KpiCard*> shown = find<DashboardView>()->cards();
        QCOMPARE(shown.size(), cards.size());
        for (qsizetype i = 0; i < cards.size(); ++i) {
            QCOMPARE(shown.at(i)->objectName(), cards.at(i));
            QCOMPARE(shown.at(i)->title(), titles.at(i));
            QCOMPARE(shown.at(i)->value(), QStringLiteral("0"));
            QCOMPARE(shown.at(i)->subtitle(), subtitles.at(i));
        }
        QStringList messages;
        // Collects every empty-state label in the window. The comparison below then demands
        // exactly the expected texts, in that order, each visible.
        for (QLabel* message : _window->findChildren<QLabel*>(QStringLiteral("sectionEmptyMessage"))) {
            QVERIFY(message->isVisible());
            messages.append(message->text());
        }
        QCOMPARE(messages, emptyMessages);
    }

    void meetingRowsApplyTheirDefaultsAndOpenTheMeeting() {
        signInAs(QStringLiteral("admin"));
        // The first meeting carries only a numeric id 5. The second has a string id "7" and every
        // field filled in.
        http().replyEnvelope(
            kGet, kAdminPath, true, {},
            object({{QStringLiteral("recent_meetings"),
                     QJsonArray{object({{QStringLiteral("id"), 5}}),
                                object({{QStringLiteral("id"), QStringLiteral("7")},
                                        {QStringLiteral("title"), QStringLiteral("Ward meeting")},
                                        {QStringLiteral("venue"), QStringLiteral("Hall")},
                                        {QStringLiteral("attendee_count"), 12},
                                        {QStringLiteral("status"), QStringLiteral("open")}})}}}));
        openDashboard();

        const QList<MeetingSummaryRow*> rows =
            rowsOf<MeetingSummaryRow>(QStringLiteral("recentMeetingsSection"));
        QCOMPARE(rows.size(), 2);
        // Missing title, venue, attendee_count and status fall back to "Untitled Meeting", "No
        // venue • 0 attendees", DRAFT and a slate badge.
        QCOMPARE(rows.at(0)->title(), QStringLiteral("Untitled Meeting"));
        QCOMPARE(rows.at(0)->subtitle(), QStringLiteral("No venue • 0 attendees"));
        QCOMPARE(rows.at(0)->statusText(), QStringLiteral("DRAFT"));
        QCOMPARE(rows.at(0)->badge()->accent(), DashboardPalette::slate);
        QCOMPARE(rows.at(1)->title(), QStringLiteral("Ward meeting"));
        QCOMPARE(rows.at(1)->subtitle(), QStringLiteral("Hall • 12 attendees"));
        // Status "open" is shown upper-cased and drawn with the green accent.
        QCOMPARE(rows.at(1)->statusText(), QStringLiteral("OPEN"));
        QCOMPARE(rows.at(1)->badge()->accent(), DashboardPalette::green);
        QVERIFY(!find<SectionCard>(QStringLiteral("recentMeetingsSection"))->isShowingEmptyMessage());

        // Both id forms end in the details route: the string "7" here and the number 5 below.
        tap(rows.at(1));
        QCOMPARE(_navigator->currentRoute(), QStringLiteral("/meeting-details/7"));
        // Going back returns to the same dashboard page, so the row pointers taken earlier are
        // still used for the second tap.
        _navigator->back();
        tap(rows.at(0));
        QCOMPARE(_navigator->currentRoute(), QStringLiteral("/meeting-details/5"));
        // The details route pattern yields the id to the page as a string parameter.
        QCOMPARE(_navigator->parameters().value(QStringLiteral("id")), QStringLiteral("5"));
    }

    void stationRowsAreRankedInTheOrderReceived() {
        signInAs(QStringLiteral("super_admin"));
        // Zeta comes first with 40 attendees. The second station has only a count of 3.
        http().replyEnvelope(
            kGet, kSuperAdminPath, true, {},
            object({{QStringLiteral("top_stations"),
                     QJsonArray{object({{QStringLiteral("name"), QStringLiteral("Zeta")},
                                        {QStringLiteral("station_code"), QStringLiteral("PS-9")},
                                        {QStringLiteral("attendee_count"), 40}}),
                                object({{QStringLiteral("attendee_count"), 3}})}}}));
        openDashboard();

        const QList<StationSummaryRow*> rows =
            rowsOf<StationSummaryRow>(QStringLiteral("topStationsSection"));
        QCOMPARE(rows.size(), 2);
        // The rank is the 1-based position in the received array, not a sort by attendee count.
        QCOMPARE(rows.at(0)->rankText(), QStringLiteral("#1"));
        QCOMPARE(rows.at(0)->title(), QStringLiteral("Zeta"));
        QCOMPARE(rows.at(0)->codeText(), QStringLiteral("Code: PS-9"));
        QCOMPARE(rows.at(0)->countText(), QStringLiteral("40 attendees"));
        QCOMPARE(rows.at(1)->rankText(), QStringLiteral("#2"));
        // A missing name and station_code fall back to "Station" and "Code: N/A".
        QCOMPARE(rows.at(1)->title(), QStringLiteral("Station"));
        QCOMPARE(rows.at(1)->codeText(), QStringLiteral("Code: N/A"));
        QCOMPARE(rows.at(1)->countText(), QStringLiteral("3 attendees"));

        // Station rows lead nowhere.
        tap(rows.at(0));
        QCOMPARE(_navigator->currentRoute(), Routes::dashboard);
    }

    // An absent status is encoded as Undefined and left out of the payload. Only "open" offers
    // Record with a green badge; closed and missing both give View with slate.
    void assignedMeetingsOfferRecordOrViewByStatus_data() {
        QTest::addColumn<QJsonValue>("status");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QColor>("badge");
        QTest::newRow("open") << QJsonValue(QStringLiteral("open")) << QStringLiteral("Record")
                              << DashboardPalette::green;
        QTest::newRow("closed") << QJsonValue(QStringLiteral("closed")) << QStringLiteral("View")
                                << DashboardPalette::slate;
        QTest::newRow("no status") << QJsonValue(QJsonValue::Undefined) << QStringLiteral("View")
                                   << DashboardPalette::slate;
    }

    void assignedMeetingsOfferRecordOrViewByStatus() {
        QFETCH(QJsonValue, status);
        QFETCH(QString, action);
        QFETCH(QColor, badge);
        // The first entry has no title, so it shows the default. The second payload entry below is
        // an empty object, which exercises every subtitle default.
        QJsonObject meeting{{QStringLiteral("id"), 31},
                            {QStringLiteral("venue"), QStringLiteral("Hall")},
                            {QStringLiteral("total_meeting_attendees"), 12},
                            {QStringLiteral("my_recorded_attendees"), 3}};
        // Undefined means the key is omitted entirely, which is different from sending a null
        // status.
        if (!status.isUndefined()) {
            meeting.insert(QStringLiteral("status"), status);
        }
        signInAs(QStringLiteral("data_clerk"));
        http().replyEnvelope(
            kGet, kDataClerkPath, true, {},
            object({{QStringLiteral("assigned_meetings_list"), QJsonArray{meeting, QJsonObject{}}}}));
        openDashboard();

        const QList<AssignedMeetingRow*> rows =
            rowsOf<AssignedMeetingRow>(QStringLiteral("assignedMeetingsSection"));
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0)->title(), QStringLiteral("Untitled Meeting"));
        // Venue "Hall", total_meeting_attendees 12 and my_recorded_attendees 3 are combined into
        // one subtitle line.
        QCOMPARE(rows.at(0)->subtitle(), QStringLiteral("Hall • Total attendees: 12 (You recorded: 3)"));
        QCOMPARE(rows.at(1)->subtitle(), QStringLiteral("No venue • Total attendees: 0 (You recorded: 0)"));
        QCOMPARE(rows.at(0)->actionButton()->text(), action);
        QCOMPARE(rows.at(0)->badge()->accent(), badge);

        // The row itself is not tappable; its button is.
        tap(rows.at(0));
        QCOMPARE(_navigator->currentRoute(), Routes::dashboard);
        // Without a position QTest clicks the button's centre. The button, not the row, opens the
        // details page for meeting 31.
        QTest::mouseClick(rows.at(0)->actionButton(), Qt::LeftButton);
        QCOMPARE(_navigator->currentRoute(), QStringLiteral("/meeting-details/31"));
    }

    // At 390 wide the open row stacks its button under the text. Widening the same row to 1280
    // moves the button to the right of the subtitle.
    void narrowClerkRowsPutTheirButtonBelowTheText() {
        signInAs(QStringLiteral("data_clerk"));
        http().replyEnvelope(
            kGet, kDataClerkPath, true, {},
            object({{QStringLiteral("assigned_meetings_list"),
                     QJsonArray{object({{QStringLiteral("status"), QStringLiteral("open")}})}}}));
        openDashboard(390);
        AssignedMeetingRow* row =
            rowsOf<AssignedMeetingRow>(QStringLiteral("assignedMeetingsSection")).first();
        QVERIFY(row->isActionStacked());
        // Stacked means the button's top lies strictly below the subtitle label's bottom edge.
        QVERIFY(row->actionButton()->y() >
                row->findChild<QLabel*>(QStringLiteral("rowSubtitle"))->geometry().bottom());

        resizeWindow(1280);
        QVERIFY(!row->isActionStacked());
        QVERIFY(row->actionButton()->x() >
                row->findChild<QLabel*>(QStringLiteral("rowSubtitle"))->geometry().right());
    }

    // Narrow mode below a 600-pixel window: cards as wide as the window minus 24, tall from 400 wide.
    void narrowThresholdAndCardForms_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<bool>("narrow");
        QTest::addColumn<int>("cardWidth");
        QTest::addColumn<bool>("tall");
        // 599 is narrow, so the card is 599 − 24 = 575 wide, and 575 ≥ 400 gives the tall form. At
        // 600 the view leaves narrow mode and super administrator cards are 260 wide.
        QTest::newRow("599") << QStringLiteral("super_admin") << 599 << true << 575 << true;
        QTest::newRow("600") << QStringLiteral("super_admin") << 600 << false << 260 << false;
        // 424 − 24 = 400 is exactly the smallest tall card. At 423 the card is 399 wide and keeps
        // the short form.
        QTest::newRow("424") << QStringLiteral("admin") << 424 << true << 400 << true;
        QTest::newRow("423") << QStringLiteral("admin") << 423 << true << 399 << false;
        QTest::newRow("clerk 599") << QStringLiteral("data_clerk") << 599 << true << 575 << true;
        // Outside narrow mode clerk cards are 280 wide, both at 600 and at 1280.
        QTest::newRow("clerk 600") << QStringLiteral("data_clerk") << 600 << false << 280 << false;
        QTest::newRow("desktop") << QStringLiteral("data_clerk") << 1280 << false << 280 << false;
    }

    void narrowThresholdAndCardForms() {
        QFETCH(QString, role);
        QFETCH(int, windowWidth);
        QFETCH(bool, narrow);
        QFETCH(int, cardWidth);
        QFETCH(bool, tall);
        signInAs(role);
        // All three paths are scripted because the role changes between data rows.
        http().replyEnvelope(kGet, kSuperAdminPath, true, {}, QJsonObject{});
        http().replyEnvelope(kGet, kAdminPath, true, {}, QJsonObject{});
        http().replyEnvelope(kGet, kDataClerkPath, true, {}, QJsonObject{});
        openDashboard(windowWidth);

        auto* view = find<DashboardView>();
        QCOMPARE(view->isNarrow(), narrow);
        for (KpiCard* shown : view->cards()) {
            QCOMPARE(shown->width(), cardWidth);
            QCOMPARE(shown->isTallForm(), tall);
            // Every card must end inside the viewport, so nothing overflows horizontally.
            QVERIFY(shown->geometry().right() < view->viewport()->width());
        }
        // Only the super administrator's view has a stations section. Its action text shortens to
        // "View" in narrow mode.
        if (auto* stations = find<SectionCard>(QStringLiteral("topStationsSection"))) {
            QCOMPARE(stations->actionText(),
                     narrow ? QStringLiteral("View") : QStringLiteral("View Stations"));
        }
    }

    // Crossing 600 in both directions on an open dashboard is tested. At 500 the cards are 500 −
    // 24 = 476 wide, tall and one per line. Back at 700 they return to 260 with the second card
    // beside the first.
    void crossingTheThresholdRearrangesTheCards() {
        signInAs(QStringLiteral("super_admin"));
        http().replyEnvelope(kGet, kSuperAdminPath, true, {}, QJsonObject{});
        openDashboard(700);
        KpiCard* meetings = card(QStringLiteral("totalMeetingsCard"));
        QCOMPARE(meetings->width(), 260);

        resizeWindow(500);
        QCOMPARE(meetings->width(), 476);
        QVERIFY(meetings->isTallForm());
        QCOMPARE(find<SectionCard>(QStringLiteral("topStationsSection"))->actionText(),
                 QStringLiteral("View"));
        // One card per line.
        QVERIFY(card(QStringLiteral("totalAttendeesCard"))->y() > meetings->geometry().bottom());

        resizeWindow(700);
        QCOMPARE(meetings->width(), 260);
        QVERIFY(!meetings->isTallForm());
        // An equal y shows the second card shares the first card's row again.
        QCOMPARE(card(QStringLiteral("totalAttendeesCard"))->y(), meetings->y());
    }

    // The super administrator's lists sit side by side (6 : 4) only with more than 850 pixels for them.
    void superAdminListsSideBySideAbove850_data() {
        QTest::addColumn<int>("available");
        QTest::addColumn<bool>("sideBySide");
        QTest::newRow("850") << 850 << false;
        QTest::newRow("851") << 851 << true;
    }

    // The chrome measured at 900 is everything except the lists area. Resizing to available +
    // chrome then gives the lists exactly the row's width, so 850 and 851 straddle the threshold.
    void superAdminListsSideBySideAbove850() {
        QFETCH(int, available);
        QFETCH(bool, sideBySide);
        signInAs(QStringLiteral("super_admin"));
        http().replyEnvelope(kGet, kSuperAdminPath, true, {}, QJsonObject{});
        openDashboard(900);
        auto* view = find<SuperAdminDashboardView>();
        const int chrome = 900 - view->listsArea()->width();
        resizeWindow(available + chrome);
        // This check confirms the chrome stays constant when the window width changes.
        QCOMPARE(view->listsArea()->width(), available);

        QCOMPARE(view->listsSideBySide(), sideBySide);
        const QWidget* meetings = find<SectionCard>(QStringLiteral("recentMeetingsSection"));
        const QWidget* stations = find<SectionCard>(QStringLiteral("topStationsSection"));
        if (sideBySide) {
            QCOMPARE(meetings->y(), stations->y());
            QVERIFY(stations->x() > meetings->geometry().right());
            // Meetings must take 60 percent of the two widths combined, within 0.01. For example,
            // 510 and 340 give 0.6.
            const double share = double(meetings->width()) / (meetings->width() + stations->width());
            QVERIFY2(qAbs(share - 0.6) < 0.01, qPrintable(QString::number(share)));
        } else {
            // When stacked, each list spans the whole lists area, one above the other.
            QVERIFY(stations->y() > meetings->geometry().bottom());
            QCOMPARE(meetings->width(), available);
            QCOMPARE(stations->width(), available);
        }
    }

    void titleAndViewFollowTheRole_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("view");
        QTest::addColumn<QByteArray>("path");
        QTest::newRow("super administrator")
            << QStringLiteral("super_admin") << QStringLiteral("Super Admin Overview")
            << QStringLiteral("superAdminDashboardView") << kSuperAdminPath;
        QTest::newRow("administrator") << QStringLiteral("admin") << QStringLiteral("Admin Overview")
                                       << QStringLiteral("adminDashboardView") << kAdminPath;
        QTest::newRow("data clerk") << QStringLiteral("data_clerk")
                                    << QStringLiteral("Clerk Attendance Workspace")
                                    << QStringLiteral("dataClerkDashboardView") << kDataClerkPath;
        // An unknown role such as "auditor" gets a generic title but still the super
        // administrator's view and endpoint.
        QTest::newRow("unknown role") << QStringLiteral("auditor") << QStringLiteral("Dashboard Overview")
                                      << QStringLiteral("superAdminDashboardView") << kSuperAdminPath;
        // No user: the page counts the role as a data clerk's, while the load asks for the super
        // administrator's figures, so the clerk cards stay at 0.
        QTest::newRow("no user") << QString() << QStringLiteral("Clerk Attendance Workspace")
                                 << QStringLiteral("dataClerkDashboardView") << kSuperAdminPath;
    }

    void titleAndViewFollowTheRole() {
        QFETCH(QString, role);
        QFETCH(QString, title);
        QFETCH(QString, view);
        QFETCH(QByteArray, path);
        signInAs(role);
        // Both total_meetings and assigned_meetings are 9, so the first card reads 9 whichever
        // view appears.
        http().replyEnvelope(
            kGet, path, true, {},
            object({{QStringLiteral("metrics"), object({{QStringLiteral("total_meetings"), 9},
                                                        {QStringLiteral("assigned_meetings"), 9}})}}));
        DashboardPage* page = openDashboard();

        QCOMPARE(page->frame()->title(), title);
        QCOMPARE(page->body()->objectName(), view);
        // Exactly one request is made, and it goes to the row's path.
        QCOMPARE(http().requests.size(), 1);
        QCOMPARE(FakeHttpTransport::pathOf(http().requests.first()), path);
        // Only the no-user row shows 0, because the super-admin figures it fetched do not fill the
        // clerk cards.
        const QString shownFigure = role.isNull() ? QStringLiteral("0") : QStringLiteral("9");
        QCOMPARE(find<DashboardView>()->cards().first()->value(), shownFigure);
    }

    // Changing the user on an open page swaps the title and view once events are settled, with no
    // second request.
    void changeOfUserReselectsTitleAndViewWithoutANewLoad() {
        signInAs(QStringLiteral("admin"));
        http().replyEnvelope(kGet, kAdminPath, true, {}, QJsonObject{});
        DashboardPage* page = openDashboard();
        QVERIFY(find<AdminDashboardView>());

        signInAs(QStringLiteral("data_clerk"));
        TestPlatform::settle();

        QCOMPARE(page->frame()->title(), QStringLiteral("Clerk Attendance Workspace"));
        QVERIFY(qobject_cast<DataClerkDashboardView*>(page->body()));
        // The admin view is removed from the widget tree, not merely hidden.
        QVERIFY(!find<AdminDashboardView>());
        QCOMPARE(http().requests.size(), 1);
    }

    void skeletonShowsWhileLoadingAndTheLoadRunsOnce() {
        signInAs(QStringLiteral("admin"));
        http().replyEnvelope(
            kGet, kAdminPath, true, {},
            object({{QStringLiteral("metrics"), object({{QStringLiteral("total_meetings"), 4}})}}));
        // hold keeps the reply pending so the skeleton can be inspected; release below lets the
        // reply through.
        http().hold(kGet, kAdminPath);
        DashboardPage* page = openDashboard();

        auto* loader = qobject_cast<DashboardShimmerLoader*>(page->body());
        QVERIFY(loader);
        QVERIFY(loader->isVisible());
        QVERIFY(loader->isAnimating());
        // The shimmer sweep is driven by a 1500 ms QVariantAnimation.
        QCOMPARE(loader->findChild<QVariantAnimation*>()->duration(), 1500);
        QCOMPARE(http().countOf(kGet, kAdminPath), 1);

        http().release(kGet, kAdminPath);
        TestPlatform::settle();
        QVERIFY(qobject_cast<AdminDashboardView*>(page->body()));
        // After the load the loader is gone from the window entirely.
        QVERIFY(!find<DashboardShimmerLoader>());
        QCOMPARE(card(QStringLiteral("totalMeetingsCard"))->value(), QStringLiteral("4"));

        // Leaving and coming back shows the same page again; it does not load a second time.
        tap(card(QStringLiteral("totalMeetingsCard")));
        QCOMPARE(_navigator->currentRoute(), Routes::meetings);
        _navigator->back();
        resizeWindow(500);
        TestPlatform::settle();
        QCOMPARE(http().countOf(kGet, kAdminPath), 1);
    }

    // The load waits for the first frame; until it has run its course the page shows the skeleton, never
    // a frame of zeroes.
    void skeletonShowsFromTheStartAndTheLoadWaitsForTheFirstFrame() {
        signInAs(QStringLiteral("super_admin"));
        http().replyEnvelope(kGet, kSuperAdminPath, true, {}, QJsonObject{});
        // Navigation is done without settling, so the page can be seen in its state right after
        // the push.
        _window->resize(1280, 720);
        _navigator->toNamed(Routes::dashboard);
        auto* page = qobject_cast<DashboardPage*>(_navigator->currentPage());

        QVERIFY(qobject_cast<DashboardShimmerLoader*>(page->body()));
        // No request has been made yet, because the load only starts once the event loop runs.
        QVERIFY(http().requests.isEmpty());
        TestPlatform::settle();
        QCOMPARE(http().requests.size(), 1);
        QVERIFY(qobject_cast<SuperAdminDashboardView*>(page->body()));
    }

    // A standalone loader animates only while shown: not before show, running after show, and
    // stopped after hide.
    void skeletonSweepsOnlyWhileVisible() {
        DashboardShimmerLoader loader;
        QVERIFY(!loader.isAnimating());
        loader.resize(390, 844);
        loader.show();
        QVERIFY(loader.isAnimating());
        loader.hide();
        QVERIFY(!loader.isAnimating());
    }

    // Rows naming a SectionCard use its "sectionAction" button. All other rows name a KPI card
    // that is tapped.
    void cardsAndButtonsOpenTheirPages_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("widget");
        QTest::addColumn<QString>("route");
        QTest::newRow("meetings card")
            << QStringLiteral("super_admin") << QStringLiteral("totalMeetingsCard") << Routes::meetings;
        QTest::newRow("attendees card")
            << QStringLiteral("super_admin") << QStringLiteral("totalAttendeesCard") << Routes::meetings;
        QTest::newRow("stations card") << QStringLiteral("super_admin")
                                       << QStringLiteral("pollingStationsCard") << Routes::pollingStations;
        QTest::newRow("users card") << QStringLiteral("super_admin") << QStringLiteral("systemUsersCard")
                                    << Routes::users;
        QTest::newRow("view stations") << QStringLiteral("super_admin")
                                       << QStringLiteral("topStationsSection") << Routes::pollingStations;
        QTest::newRow("recent meetings")
            << QStringLiteral("super_admin") << QStringLiteral("recentMeetingsSection") << Routes::meetings;
        QTest::newRow("active clerks card")
            << QStringLiteral("admin") << QStringLiteral("activeClerksCard") << Routes::meetings;
        QTest::newRow("admin view all")
            << QStringLiteral("admin") << QStringLiteral("recentMeetingsSection") << Routes::meetings;
        QTest::newRow("recorded card")
            << QStringLiteral("data_clerk") << QStringLiteral("recordedAttendeesCard") << Routes::meetings;
        QTest::newRow("clerk view all")
            << QStringLiteral("data_clerk") << QStringLiteral("assignedMeetingsSection") << Routes::meetings;
    }

    void cardsAndButtonsOpenTheirPages() {
        QFETCH(QString, role);
        QFETCH(QString, widget);
        QFETCH(QString, route);
        signInAs(role);
        // All three endpoints are answered, so the load succeeds for any role.
        for (const QByteArray& path : {kSuperAdminPath, kAdminPath, kDataClerkPath}) {
            http().replyEnvelope(kGet, path, true, {}, QJsonObject{});
        }
        openDashboard();

        // invokeMethod calls the button's click slot directly, without depending on where the
        // button sits.
        if (auto* section = find<SectionCard>(widget)) {
            QMetaObject::invokeMethod(section->findChild<QPushButton*>(QStringLiteral("sectionAction")),
                                      "click");
        } else {
            tap(card(widget));
        }
        QCOMPARE(_navigator->currentRoute(), route);
        // The target is pushed on top of the dashboard, so back returns there.
        QVERIFY(_navigator->canGoBack());
        _navigator->back();
        QCOMPARE(_navigator->currentRoute(), Routes::dashboard);
    }

    void keyboardOpensAFocusedCard() {
        signInAs(QStringLiteral("super_admin"));
        http().replyEnvelope(kGet, kSuperAdminPath, true, {}, QJsonObject{});
        openDashboard();
        KpiCard* stations = card(QStringLiteral("pollingStationsCard"));
        stations->setFocus();
        // Return on a focused card navigates exactly like a tap.
        QTest::keyClick(stations, Qt::Key_Return);
        QCOMPARE(_navigator->currentRoute(), Routes::pollingStations);
    }

    void aTargetEqualToTheCurrentRouteIsNotOpenedAgain() {
        signInAs(QStringLiteral("admin"));
        http().replyEnvelope(
            kGet, kAdminPath, true, {},
            object({{QStringLiteral("recent_meetings"), QJsonArray{object({{QStringLiteral("id"), 4}})}}}));
        openDashboard();
        MeetingSummaryRow* row = rowsOf<MeetingSummaryRow>(QStringLiteral("recentMeetingsSection")).first();
        tap(row);
        // The tap on meeting 4 opens its details page above the still-living dashboard page.
        QCOMPARE(_navigator->currentRoute(), QStringLiteral("/meeting-details/4"));

        // The dashboard page stays alive underneath; a second tap reaching it must not stack a copy.
        emit row->tapped();
        // One back reaching the dashboard shows the second tapped signal pushed nothing extra.
        _navigator->back();
        QCOMPARE(_navigator->currentRoute(), Routes::dashboard);
    }

    // Sign-out replaces every route; the dashboard's controller goes with its page, and the next
    // dashboard starts from empty figures.
    void controllerLivesAndDiesWithTheDashboardRoute() {
        // Starting on login means offAllNamed really replaces an existing stack.
        _navigator->toNamed(Routes::login);
        signInAs(QStringLiteral("admin"));
        http().replyEnvelope(
            kGet, kAdminPath, true, {},
            object({{QStringLiteral("metrics"), object({{QStringLiteral("total_meetings"), 8}})}}));
        _window->resize(1280, kTallWindow);
        // offAllNamed clears the stack and leaves the dashboard as the only route.
        _navigator->offAllNamed(Routes::dashboard);
        TestPlatform::settle();
        QCOMPARE(card(QStringLiteral("totalMeetingsCard"))->value(), QStringLiteral("8"));

        _navigator->toNamed(Routes::meetings);
        _navigator->back();
        // Visiting another page and coming back keeps the same controller alive.
        QVERIFY(ControllerRegistry::instance().isLive<DashboardController>());

        _navigator->offAllNamed(Routes::login);
        // Replacing every route with login disposes the controller immediately, even before
        // settling.
        QVERIFY(!ControllerRegistry::instance().isLive<DashboardController>());
        TestPlatform::settle();
        // A failed load keeps what the controller holds, so only a fresh controller shows no figures now.
        http().replyEnvelope(kGet, kAdminPath, false, QStringLiteral("Server error"), QJsonValue::Undefined,
                             500);
        // The fresh controller meets a 500 reply. Its admin metrics stay empty, the card shows 0,
        // and exactly one dialog is shown.
        _navigator->offAllNamed(Routes::dashboard);
        TestPlatform::settle();
        QVERIFY(ControllerRegistry::instance().find<DashboardController>().adminMetrics().isEmpty());
        QCOMPARE(card(QStringLiteral("totalMeetingsCard"))->value(), QStringLiteral("0"));
        QCOMPARE(_platform->dialogs.shown.size(), 1);
    }
};

// QTEST_MAIN creates the application and runs each private slot as a test. The moc include
// supplies the Q_OBJECT code for a class declared in a .cpp file.
QTEST_MAIN(DashboardScreensTest)
#include "dashboard_screens_test.moc"
