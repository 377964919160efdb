/*
 * Builds a shown window around a navigator with two plain routes and installs it, the dialog
 * service and the manual clock as the current platform. Queries over dialogs read the overlays
 * stacked as direct children of the window. The destructor deletes the window before the
 * navigator, flushes deferred deletes and only then restores a default platform.
 */
#include "dialog_test_harness.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QTest>

#include "framework/dialog_overlay.h"
#include "framework/platform.h"

namespace {

// Each route's page is a bare widget whose object name tells which route is current.
QWidget* plainPage(const QString& name) {
    auto* page = new QWidget;
    page->setObjectName(name);
    return page;
}

}  // namespace

DialogTestHarness::DialogTestHarness() {
    RouteTable routes;
    routes.add(homeRoute, [](const RouteTable::Parameters&) { return plainPage(QStringLiteral("home")); });
    routes.add(otherRoute, [](const RouteTable::Parameters&) { return plainPage(QStringLiteral("other")); });
    _navigator = std::make_unique<WidgetNavigator>(std::move(routes));
    // _window owns the navigator's root widget, so the destructor can delete the window before the
    // navigator that built it.
    _window.reset(_navigator->rootWidget());

    // The platform holds raw pointers to members, which is why the destructor resets it to
    // Platform{}.
    Platform& platform = Platform::current();
    platform.clock = &_clock;
    platform.navigator = _navigator.get();
    platform.dialogs = &_dialogs;

    _window->resize(1000, 700);
    _window->show();
    _navigator->toNamed(homeRoute);
}

DialogTestHarness::~DialogTestHarness() {
    _window.reset();
    _navigator.reset();
    // Flushes overlays queued with deleteLater while the platform still points at live members.
    settle();
    Platform::current() = Platform{};
}

// Keeps the window's child order and skips hidden overlays, so closed dialogs that are not yet
// deleted are not counted.
QList<DialogOverlay*> DialogTestHarness::visibleOverlays() const {
    QList<DialogOverlay*> overlays;
    for (auto* overlay : window()->findChildren<DialogOverlay*>(Qt::FindDirectChildrenOnly)) {
        if (overlay->isVisible()) {
            overlays.append(overlay);
        }
    }
    return overlays;
}

// Returns the content of the first visible overlay that is enabled, so a covered overlay must be
// disabled to be skipped; null when none qualifies.
QWidget* DialogTestHarness::topDialog() const {
    for (auto* overlay : visibleOverlays()) {
        if (overlay->isEnabled()) {
            return overlay->content();
        }
    }
    return nullptr;
}

// Covered, disabled overlays count too, since only visibility is checked.
int DialogTestHarness::openDialogCount() const {
    return static_cast<int>(visibleOverlays().size());
}

void DialogTestHarness::clickInTopDialog(const QString& buttonName) {
    QWidget* dialog = topDialog();
    // QVERIFY2 returns from this void function on failure, so the click never runs without a
    // dialog.
    QVERIFY2(dialog, "no dialog is open");
    auto* button = dialog->findChild<QPushButton*>(buttonName);
    QVERIFY2(button, qPrintable(QStringLiteral("no button %1 in the top dialog").arg(buttonName)));
    QTest::mouseClick(button, Qt::LeftButton);
}

void DialogTestHarness::tapOutsideTopDialog() {
    QWidget* dialog = topDialog();
    QVERIFY2(dialog, "no dialog is open");
    // The point (5, 5) on the overlay is taken to lie on the barrier, outside the dialog card.
    QTest::mouseClick(dialog->parentWidget(), Qt::LeftButton, {}, QPoint(5, 5));
}

void DialogTestHarness::settle() {
    QCoreApplication::processEvents();
    // processEvents alone does not run DeferredDelete events, so deleteLater objects are destroyed
    // here explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
