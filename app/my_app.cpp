/*
 * Sets up the application before the first page appears. It fixes the locale and a light theme and
 * builds the route table that the navigator is created from. It then registers the sign-in dialogs
 * by name and publishes the navigator to Platform and ControllerRegistry. Only then does it run
 * InitialBinding and open the login route. The destructor undoes the registry and navigator links
 * in reverse.
 */
#include "my_app.h"

#include <QApplication>
#include <QFont>
#include <QLocale>
#include <QPalette>

#include "bindings/initial_binding.h"
#include "components/auth/mfa_channel_selection_dialog.h"
#include "components/auth/mfa_verification_dialog.h"
#include "components/common/placeholder_page.h"
#include "framework/controller_registry.h"
#include "framework/platform.h"
#include "framework/widget_navigator.h"
#include "routes/routes.h"
#include "screens/auth/login_page.h"
#include "screens/dashboard/dashboard_page.h"
#include "screens/main_layout/main_layout.h"

namespace {

const QColor kBrand(0x1E, 0x3A, 0x8A);
const QColor kBackground(0xF8, 0xFA, 0xFC);

// A signed-in page that is not built yet: its name inside the page frame.
RouteTable::PageFactory framedPlaceholder(const QString& title, const QString& name) {
    // Title and name are captured by value. Each opening builds a fresh frame and placeholder;
    // route parameters, such as the meeting id, are ignored.
    return [title, name](const RouteTable::Parameters&) {
        return new MainLayout(title, new PlaceholderPage(name));
    };
}

}  // namespace

// The navigator is built in the initialiser list, so the route table is fixed before the
// constructor body runs.
MyApp::MyApp() : _navigator(std::make_unique<WidgetNavigator>(routeTable())) {
    // Gives all later QLocale-based formatting one fixed locale, whatever the system uses.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    applyTheme();
    _navigator->rootWidget()->setWindowTitle(title);
    // Each registration is a factory, so every showing gets a new dialog object.
    _navigator->addNamedDialog(MfaChannelSelectionDialog::name, [] { return new MfaChannelSelectionDialog; });
    _navigator->addNamedDialog(MfaVerificationDialog::name, [] { return new MfaVerificationDialog; });
    // Both navigator links are set before the binding and the first route, so code they start can
    // already reach the navigator.
    Platform::current().navigator = _navigator.get();
    ControllerRegistry::instance().setNavigator(_navigator.get());
    // Runs before the first route, because the login page looks up its controller in the registry
    // while it is being built.
    InitialBinding().dependencies();
    _navigator->toNamed(Routes::login);
}

MyApp::~MyApp() {
    // The destructor body runs before _navigator is destroyed, so controllers are reset while the
    // navigator still exists. Only then are the published pointers cleared.
    ControllerRegistry::instance().reset();
    ControllerRegistry::instance().setNavigator(nullptr);
    Platform::current().navigator = nullptr;
}

QWidget* MyApp::rootWidget() const {
    return _navigator->rootWidget();
}

RouteTable MyApp::routeTable() {
    RouteTable routes;
    // Each factory returns a new page every time the route opens.
    routes.add(Routes::login, [](const RouteTable::Parameters&) { return new LoginPage; });
    // The dashboard frames itself: its title follows the signed-in user's role.
    routes.add(Routes::dashboard, [](const RouteTable::Parameters&) { return new DashboardPage; });
    routes.add(Routes::meetings,
               framedPlaceholder(QStringLiteral("Meetings Management"), QStringLiteral("MeetingsPage")));
    routes.add(Routes::meetingDetailsPattern,
               framedPlaceholder(QStringLiteral("Meeting Overview"), QStringLiteral("MeetingDetailsPage")));
    routes.add(Routes::pollingStations,
               framedPlaceholder(QStringLiteral("Polling Stations"), QStringLiteral("PollingStationsPage")));
    routes.add(Routes::users, framedPlaceholder(QStringLiteral("Users & Data Clerks"),
                                                QStringLiteral("UsersManagementPage")));
    return routes;
}

// One light theme whatever the system setting: brand-blue primary, a pale page background, white
// surfaces and a sans-serif face.
void MyApp::applyTheme() {
    QPalette palette;
    palette.setColor(QPalette::Window, kBackground);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::AlternateBase, kBackground);
    palette.setColor(QPalette::Button, Qt::white);
    palette.setColor(QPalette::Highlight, kBrand);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, kBrand);
    // Window, field and button text share one dark tone, so text looks the same on every surface.
    palette.setColor(QPalette::WindowText, QColor(0x1E, 0x29, 0x3B));
    palette.setColor(QPalette::Text, QColor(0x1E, 0x29, 0x3B));
    palette.setColor(QPalette::ButtonText, QColor(0x1E, 0x29, 0x3B));
    QApplication::setPalette(palette);

    QFont font(QStringLiteral("sans-serif"));
    font.setStyleHint(QFont::SansSerif);
    QApplication::setFont(font);
    // Fusion draws its controls from the application palette on every platform, so the colours set
    // above apply everywhere.
    QApplication::setStyle(QStringLiteral("Fusion"));
}
