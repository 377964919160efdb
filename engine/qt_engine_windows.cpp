#include "qt_engine_windows.h"

#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <iostream>

#include "engine.h"
#include "qt_view_controller.h"

// After Qt, and without the min and max macros that would break Qt's own headers.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include "windows_monitor_dpi.h"

namespace {

// Marks a view that has been told about the host's window.
constexpr const char* kEmbeddedProperty = "rollvaneEmbedded";

bool adoptedByHost(QWidget* view, HWND host) {
    const auto viewHandle = reinterpret_cast<HWND>(view->winId());
    return GetAncestor(viewHandle, GA_PARENT) == host;
}

void embedInHost(QWidget* view, HWND host) {
    QWindow* viewWindow = view->windowHandle();
    if (viewWindow == nullptr || view->property(kEmbeddedProperty).toBool() || !adoptedByHost(view, host)) {
        return;
    }
    view->setProperty(kEmbeddedProperty, true);
    // The host's window as Qt sees it. The view's window becomes its child object, so it must outlive the
    // view: it is deleted only once the view and its window are gone.
    QWindow* hostWindow = QWindow::fromWinId(reinterpret_cast<WId>(host));
    QObject::connect(view, &QObject::destroyed, hostWindow, &QObject::deleteLater);
    // The native parent is already the host, so this only brings Qt's idea of the parent in line.
    viewWindow->setParent(hostWindow);

    RECT client{};
    GetClientRect(host, &client);
    view->setGeometry(0, 0, client.right - client.left, client.bottom - client.top);
    view->show();
}

}  // namespace

unsigned Engine::monitorDpi(std::uintptr_t monitor) {
    // Called before the engine starts, so it asks Windows rather than Qt.
    return windowsMonitorDpi(reinterpret_cast<HMONITOR>(monitor));
}

void Engine::resyncOutputStreams() {
    std::fflush(stdout);
    std::fflush(stderr);
    std::cout.clear();
    std::cerr.clear();
    // Qt decides once, at its first message, whether stderr or the debugger output gets its log; with a
    // console attached now, stderr is the right place.
    if (GetConsoleWindow() != nullptr) {
        qputenv("QT_FORCE_STDERR_LOGGING", "1");
    }
}

std::optional<std::intptr_t> handleWindowsTopLevelMessage(QtViewController& controller, std::uintptr_t window,
                                                          unsigned, std::uintptr_t, std::intptr_t) {
    if (QWidget* view = controller.view()) {
        embedInHost(view, reinterpret_cast<HWND>(window));
    }
    return std::nullopt;
}
