/*
 * Builds the test harness: a navigator over the application's route names, where each route and
 * three dialog names show a plain label named after itself. The constructor shows the root window
 * and points the process-wide Platform and the controller registry at the harness's members. The
 * destructor undoes this, flushes pending deletions and resets Platform to defaults. Dialog
 * queries look only at the window's direct DialogOverlay children.
 */
#include "test_platform.h"

#include <QCoreApplication>
#include <QLabel>

#include "framework/controller_registry.h"
#include "framework/dialog_overlay.h"
#include "framework/platform.h"
#include "routes/routes.h"

namespace {

QWidget* plainWidget(const QString& name) {
    auto* widget = new QLabel(name);
    widget->setObjectName(name);
    return widget;
}

RouteTable applicationRoutes() {
    RouteTable routes;
    for (const QString& route : {Routes::login, Routes::dashboard, Routes::meetings,
                                 Routes::meetingDetailsPattern, Routes::pollingStations, Routes::users}) {
        // The route is captured by value, so each factory keeps its own name after the loop moves
        // on; route parameters are ignored.
        routes.add(route, [route](const RouteTable::Parameters&) { return plainWidget(route); });
    }
    return routes;
}

QList<DialogOverlay*> visibleOverlays(QWidget* window) {
    QList<DialogOverlay*> overlays;
    for (auto* overlay : window->findChildren<DialogOverlay*>(Qt::FindDirectChildrenOnly)) {
        if (overlay->isVisible()) {
            overlays.append(overlay);
        }
    }
    return overlays;
}

}  // namespace

TestPlatform::TestPlatform() : navigator(std::make_unique<WidgetNavigator>(applicationRoutes())) {
    for (const QString& name :
         {QStringLiteral("MfaChannelSelectionDialog"), QStringLiteral("MfaVerificationDialog"),
          QStringLiteral("ForgotPasswordDialog")}) {
        navigator->addNamedDialog(name, [name] { return plainWidget(name); });
    }
    // The harness owns the root widget through _window, and the destructor deletes it before the
    // navigator.
    _window.reset(navigator->rootWidget());
    _window->resize(1000, 700);
    _window->show();

    Platform& platform = Platform::current();
    platform.clock = &clock;
    platform.keyValueStore = &keyValues;
    platform.credentialStore = &credentials;
    platform.http = &http;
    platform.navigator = navigator.get();
    platform.dialogs = &dialogs;
    ControllerRegistry::instance().setNavigator(navigator.get());
}

TestPlatform::~TestPlatform() {
    ControllerRegistry::instance().reset();
    ControllerRegistry::instance().setNavigator(nullptr);
    _window.reset();
    navigator.reset();
    settle();
    Platform::current() = Platform{};
}

void TestPlatform::useWidgetDialogs() {
    Platform::current().dialogs = &widgetDialogs;
}

QString TestPlatform::topDialogName() const {
    for (auto* overlay : visibleOverlays(_window.get())) {
        // The first overlay in child order that is both visible and enabled counts as the top one;
        // visible but disabled overlays are skipped.
        if (overlay->isEnabled()) {
            return overlay->content()->objectName();
        }
    }
    return {};
}

int TestPlatform::openDialogCount() const {
    return int(visibleOverlays(_window.get()).size());
}

void TestPlatform::settle() {
    // Ten rounds, each running posted events and then deferred deletions, so work that posts
    // further work a few turns later still completes.
    for (int turn = 0; turn < 10; ++turn) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
