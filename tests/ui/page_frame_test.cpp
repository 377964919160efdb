/*
 * Tests the page frame that MainLayout draws around a page: the desktop width rule from
 * Responsive, the fixed side bar versus the drawer, the role-based menu, the user block and
 * log-out. Each test first builds a Frame, which registers the auth and navigation controllers as
 * at start-up, and then shows a MainLayout at a chosen width. The helper functions read menu rows
 * through their "title", "active" and "route" properties and skip hidden rows, so the checks
 * follow what the role filter leaves visible.
 */
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <cmath>

#include "components/custom_app_bar.h"
#include "components/side_bar.h"
#include "controllers/auth_controller.h"
#include "controllers/navigation_controller.h"
#include "framework/controller_registry.h"
#include "responsive.h"
#include "routes/routes.h"
#include "screens/main_layout/main_layout.h"
#include "test_platform.h"

namespace {

// The controllers the frame reads, built before any route exists as at start-up.
struct Frame {
    // Being a member, the test platform exists before the constructor body registers and looks up
    // the controllers.
    TestPlatform platform;
    AuthController* auth = nullptr;
    NavigationController* navigation = nullptr;

    Frame() {
        ControllerRegistry& registry = ControllerRegistry::instance();
        registry.lazyPut<AuthController>([] { return std::make_unique<AuthController>(); });
        registry.lazyPut<NavigationController>([] { return std::make_unique<NavigationController>(); });
        // The lookups come after both lazyPut calls, so each find has a registered factory to
        // build from.
        auth = &registry.find<AuthController>();
        navigation = &registry.find<NavigationController>();
    }

    // Replaces the whole current user; only role and first name vary, and an empty first name
    // drives the avatar fallback test.
    void signIn(const QString& role, const QString& firstName = QStringLiteral("Amina")) {
        auth->currentUser.set(UserModel{.id = 1,
                                        .username = QStringLiteral("amina"),
                                        .firstName = firstName,
                                        .lastName = QStringLiteral("Odhiambo"),
                                        .role = role});
    }

    // A page in the frame, shown in a window of the given width.
    static std::unique_ptr<MainLayout> show(int width) {
        // The title given here is what the app bar is expected to show as appBarTitle.
        auto layout = std::make_unique<MainLayout>(QStringLiteral("Meetings Management"),
                                                   new QLabel(QStringLiteral("body")));
        // The width alone decides desktop or drawer frame; the height stays 700.
        layout->resize(width, 700);
        layout->show();
        return layout;
    }
};

QList<QPushButton*> menuRows(SideBar* sideBar) {
    QList<QPushButton*> rows;
    for (auto* row : sideBar->findChildren<QPushButton*>(QStringLiteral("sideBarMenuItem"))) {
        // isHidden is true only for rows hidden on purpose, so rows still count when the side bar
        // itself is not shown yet.
        if (!row->isHidden()) {
            rows.append(row);
        }
    }
    return rows;
}

QStringList titles(const QList<QPushButton*>& rows) {
    QStringList result;
    for (auto* row : rows) {
        // The title property holds the plain title; the button text escapes '&' as "&&", as the
        // menu test shows.
        result.append(row->property("title").toString());
    }
    return result;
}

QStringList activeTitles(const QList<QPushButton*>& rows) {
    QStringList result;
    for (auto* row : rows) {
        if (row->property("active").toBool()) {
            result.append(row->property("title").toString());
        }
    }
    return result;
}

// Null when no visible row has the route; the click tests rely on the row existing.
QPushButton* rowFor(SideBar* sideBar, const QString& route) {
    for (auto* row : menuRows(sideBar)) {
        if (row->property("route").toString() == route) {
            return row;
        }
    }
    return nullptr;
}

QString labelText(QWidget* root, const QString& name) {
    auto* label = root->findChild<QLabel*>(name);
    // A "<missing ...>" marker tells an absent label apart from one with empty text, which the
    // badge checks need.
    return label ? label->text() : QStringLiteral("<missing %1>").arg(name);
}

}  // namespace

class PageFrameTest : public QObject {
    Q_OBJECT

private slots:
    // Desktop holds only from 1025 to 1919 inclusive: 1024 and 1920 or wider are not desktop.
    void widthRule_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("desktop");
        QTest::newRow("390") << 390 << false;
        QTest::newRow("1024") << 1024 << false;
        QTest::newRow("1025") << 1025 << true;
        QTest::newRow("1919") << 1919 << true;
        QTest::newRow("1920") << 1920 << false;
        QTest::newRow("2560") << 2560 << false;
    }

    void widthRule() {
        QFETCH(int, width);
        QFETCH(bool, desktop);
        QCOMPARE(Responsive::isDesktopWidth(width), desktop);

        QWidget window;
        // The child checks that isDesktop on a nested widget follows the shown window's width.
        auto* inside = new QWidget(&window);
        window.resize(width, 600);
        window.show();
        // Confirms the window really got the requested width before the rule is checked against
        // it.
        QCOMPARE(window.width(), width);
        QCOMPARE(Responsive::isDesktop(inside), desktop);
    }

    void widthRuleWithoutASizeIsDesktopAndNotANumberIsNot() {
        QVERIFY(Responsive::isDesktopWidth(std::nullopt));
        QVERIFY(Responsive::isDesktop(nullptr));
        QWidget neverShown;
        neverShown.resize(400, 300);
        // A never-shown widget counts as desktop even though it was resized to 400 px, while NaN
        // counts as not desktop.
        QVERIFY(Responsive::isDesktop(&neverShown));
        QVERIFY(!Responsive::isDesktopWidth(std::nan("")));
    }

    void frameFollowsTheWidthRule_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("desktop");
        QTest::newRow("1024") << 1024 << false;
        QTest::newRow("1025") << 1025 << true;
        QTest::newRow("1919") << 1919 << true;
        QTest::newRow("1920") << 1920 << false;
    }

    void frameFollowsTheWidthRule() {
        QFETCH(int, width);
        QFETCH(bool, desktop);
        Frame frame;
        auto layout = Frame::show(width);

        QCOMPARE(layout->isDesktopFrame(), desktop);
        // The fixed side bar exists only in the desktop frame, 260 px wide; otherwise the menu
        // button is shown instead.
        QCOMPARE(layout->desktopSideBar() != nullptr, desktop);
        if (desktop) {
            QVERIFY(layout->desktopSideBar()->isVisible());
            QCOMPARE(layout->desktopSideBar()->width(), 260);
        }
        auto* menuButton = layout->findChild<QPushButton*>(QStringLiteral("appBarMenuButton"));
        QCOMPARE(menuButton->isVisible(), !desktop);
        QCOMPARE(layout->appBar()->height(), 60);
        QCOMPARE(labelText(layout.get(), QStringLiteral("appBarTitle")),
                 QStringLiteral("Meetings Management"));
        QVERIFY(!layout->isDrawerOpen());
    }

    void resizingAcrossTheLimitSwitchesTheFrame() {
        Frame frame;
        auto layout = Frame::show(1280);
        QVERIFY(layout->isDesktopFrame());
        // 1280 to 1024 leaves the desktop frame and 1100 enters it again, so the frame follows
        // every resize.
        layout->resize(1024, 700);
        QVERIFY(!layout->isDesktopFrame());
        QVERIFY(layout->findChild<QPushButton*>(QStringLiteral("appBarMenuButton"))->isVisible());
        layout->resize(1100, 700);
        QVERIFY(layout->isDesktopFrame());
        QVERIFY(layout->desktopSideBar()->isVisible());
    }

    void drawerRowClosesTheDrawerMarksTheRowAndOpensThePage() {
        Frame frame;
        frame.signIn(QStringLiteral("admin"));
        // Starting on the dashboard makes the meetings row a new route, which canGoBack then
        // confirms was pushed.
        frame.platform.navigator->toNamed(Routes::dashboard);
        auto layout = Frame::show(390);

        QTest::mouseClick(layout->findChild<QPushButton*>(QStringLiteral("appBarMenuButton")),
                          Qt::LeftButton);
        QVERIFY(layout->isDrawerOpen());
        SideBar* drawer = layout->drawerSideBar();
        QVERIFY(drawer && drawer->isVisible());

        // One click is expected to close the drawer, set activeRoute and open the page.
        QTest::mouseClick(rowFor(drawer, Routes::meetings), Qt::LeftButton);
        QVERIFY(!layout->isDrawerOpen());
        QCOMPARE(frame.navigation->activeRoute.value(), Routes::meetings);
        QCOMPARE(frame.platform.navigator->currentRoute(), Routes::meetings);
        QVERIFY(frame.platform.navigator->canGoBack());
    }

    void drawerClosesOnEscapeAndOnATapBesideIt() {
        Frame frame;
        auto layout = Frame::show(390);
        layout->openDrawer();
        // Escape is sent to the drawer's side bar, which is expected to close the drawer.
        QTest::keyClick(layout->drawerSideBar(), Qt::Key_Escape);
        QVERIFY(!layout->isDrawerOpen());

        layout->openDrawer();
        QWidget* barrier = layout->findChild<QWidget*>(QStringLiteral("drawerBarrier"));
        // 10 px from the barrier's right edge at y 300 is taken to be beside the drawer, not on
        // it.
        QTest::mouseClick(barrier, Qt::LeftButton, {}, QPoint(barrier->width() - 10, 300));
        QVERIFY(!layout->isDrawerOpen());
    }

    void menuFollowsTheRole_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QStringList>("active");
        // Admin roles see four rows with Dashboard active; a data clerk, an unknown role and no
        // user all see the same two rows with none active.
        const QStringList full = {QStringLiteral("Dashboard"), QStringLiteral("Meetings"),
                                  QStringLiteral("Polling Stations"), QStringLiteral("Users & Clerks")};
        const QStringList clerk = {QStringLiteral("Meetings"), QStringLiteral("Polling Stations")};
        QTest::newRow("super_admin") << QStringLiteral("super_admin") << full
                                     << QStringList{QStringLiteral("Dashboard")};
        QTest::newRow("admin") << QStringLiteral("admin") << full << QStringList{QStringLiteral("Dashboard")};
        QTest::newRow("data_clerk") << QStringLiteral("data_clerk") << clerk << QStringList{};
        QTest::newRow("unknown role") << QStringLiteral("auditor") << clerk << QStringList{};
        QTest::newRow("no user") << QString() << clerk << QStringList{};
    }

    void menuFollowsTheRole() {
        QFETCH(QString, role);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, active);
        Frame frame;
        // An empty role means no sign-in, so currentUser stays unset.
        if (!role.isEmpty()) {
            frame.signIn(role);
        }
        auto layout = Frame::show(1280);
        const QList<QPushButton*> rows = menuRows(layout->desktopSideBar());
        QCOMPARE(titles(rows), expected);
        QCOMPARE(activeTitles(rows), active);
        // Button text doubles '&' ("Users && Clerks"), so it is unescaped before it is compared
        // with the plain title.
        QCOMPARE(rows.first()->text().replace(QStringLiteral("&&"), QStringLiteral("&")), expected.first());
    }

    void tappingARowMovesTheActiveRowAndOpensOnlyANewRoute() {
        Frame frame;
        frame.signIn(QStringLiteral("data_clerk"));
        frame.platform.navigator->toNamed(Routes::meetings);
        auto layout = Frame::show(1280);
        SideBar* sideBar = layout->desktopSideBar();

        // Tapping the row of the current route marks it active but pushes nothing, so there is
        // still no way back.
        QTest::mouseClick(rowFor(sideBar, Routes::meetings), Qt::LeftButton);
        QCOMPARE(activeTitles(menuRows(sideBar)), QStringList{QStringLiteral("Meetings")});
        QCOMPARE(frame.platform.navigator->currentRoute(), Routes::meetings);
        QVERIFY(!frame.platform.navigator->canGoBack());

        // A different route is pushed on top, so going back becomes possible.
        QTest::mouseClick(rowFor(sideBar, Routes::pollingStations), Qt::LeftButton);
        QCOMPARE(activeTitles(menuRows(sideBar)), QStringList{QStringLiteral("Polling Stations")});
        QCOMPARE(frame.platform.navigator->currentRoute(), Routes::pollingStations);
        QVERIFY(frame.platform.navigator->canGoBack());
    }

    void userBlockAndBadgeFollowTheCurrentUser() {
        Frame frame;
        auto layout = Frame::show(1280);
        SideBar* sideBar = layout->desktopSideBar();
        // Without a user the block falls back to "U", "User" and "DATA CLERK", while the app bar's
        // badge and name are present but empty.
        QCOMPARE(labelText(sideBar, QStringLiteral("sideBarAvatar")), QStringLiteral("U"));
        QCOMPARE(labelText(sideBar, QStringLiteral("sideBarUserName")), QStringLiteral("User"));
        QCOMPARE(labelText(sideBar, QStringLiteral("sideBarUserRole")), QStringLiteral("DATA CLERK"));
        QCOMPARE(labelText(layout->appBar(), QStringLiteral("appBarRoleBadge")), QString());
        QCOMPARE(labelText(layout->appBar(), QStringLiteral("appBarUserName")), QString());
        QCOMPARE(labelText(sideBar, QStringLiteral("sideBarProductName")), QStringLiteral("Rollvane"));
        QCOMPARE(labelText(sideBar, QStringLiteral("sideBarTagline")), QStringLiteral("Management App"));

        frame.signIn(QStringLiteral("super_admin"));
        // The avatar is the first name's initial and the role is shown in capitals with the
        // underscore as a space.
        QCOMPARE(labelText(sideBar, QStringLiteral("sideBarAvatar")), QStringLiteral("A"));
        QCOMPARE(labelText(sideBar, QStringLiteral("sideBarUserName")), QStringLiteral("Amina Odhiambo"));
        QCOMPARE(labelText(sideBar, QStringLiteral("sideBarUserRole")), QStringLiteral("SUPER ADMIN"));
        QCOMPARE(labelText(layout->appBar(), QStringLiteral("appBarRoleBadge")),
                 QStringLiteral("SUPER ADMIN"));
        QCOMPARE(labelText(layout->appBar(), QStringLiteral("appBarUserName")),
                 QStringLiteral("Amina Odhiambo"));

        // An empty first name makes the avatar fall back to "U".
        frame.signIn(QStringLiteral("admin"), QString());
        QCOMPARE(labelText(sideBar, QStringLiteral("sideBarAvatar")), QStringLiteral("U"));
    }

    void logOutSignsOutAndReturnsToLogin() {
        Frame frame;
        frame.signIn(QStringLiteral("admin"));
        frame.platform.navigator->toNamed(Routes::dashboard);
        // The fake HTTP layer answers the logout POST with a successful envelope.
        frame.platform.http.replyEnvelope("POST", "/api/auth/logout", true, QStringLiteral("Logged out"));
        auto layout = Frame::show(390);
        layout->openDrawer();

        auto* logout =
            layout->drawerSideBar()->findChild<QPushButton*>(QStringLiteral("sideBarLogoutButton"));
        QCOMPARE(logout->text(), QStringLiteral("Log Out"));
        QTest::mouseClick(logout, Qt::LeftButton);
        // The drawer closes at the click, before the asynchronous log-out has run.
        QVERIFY(!layout->isDrawerOpen());
        // Lets the log-out request finish before its single call, the cleared user and the login
        // route are checked.
        TestPlatform::settle();
        QCOMPARE(frame.platform.http.countOf("POST", "/api/auth/logout"), 1);
        QVERIFY(!frame.auth->currentUser.value().has_value());
        QCOMPARE(frame.platform.navigator->currentRoute(), Routes::login);
    }
};

QTEST_MAIN(PageFrameTest)
#include "page_frame_test.moc"
