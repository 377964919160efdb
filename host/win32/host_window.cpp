#include "host_window.h"

#include <iostream>
#include <utility>

HostWindow::HostWindow(ProjectPaths paths, std::vector<std::string> arguments)
    : paths_(std::move(paths)), arguments_(std::move(arguments)) {}

HostWindow::~HostWindow() {
    // Destroyed here, while this object is still whole, so that its own on-destroy releases the engine.
    destroy();
}

LRESULT HostWindow::messageHandler(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept {
    if (viewController_) {
        const std::optional<std::intptr_t> result = viewController_->handleTopLevelWindowMessage(
            reinterpret_cast<std::uintptr_t>(window), message, static_cast<std::uintptr_t>(wparam),
            static_cast<std::intptr_t>(lparam));
        if (result) {
            return static_cast<LRESULT>(*result);
        }
    }
    if (message == WM_FONTCHANGE && viewController_) {
        viewController_->reloadSystemFonts();
    }
    return Win32Window::messageHandler(window, message, wparam, lparam);
}

bool HostWindow::onCreate() {
    const RECT area = clientArea();
    engine_ = Engine::create(paths_, arguments_);
    if (!engine_) {
        return false;
    }
    viewController_ = engine_->createViewController(area.right - area.left, area.bottom - area.top);
    if (!viewController_) {
        std::cerr << "Failed to create view controller." << std::endl;
        return false;
    }
    HWND view = reinterpret_cast<HWND>(viewController_->nativeWindow());
    if (!view) {
        return false;
    }
    // The program has no native plugins, so there is nothing to register with the engine.
    setChildContent(view);

    viewController_->setNextFrameCallback([this] { show(); });
    // The first frame may already be drawn before the callback was set; a redraw makes sure another comes.
    viewController_->forceRedraw();
    return true;
}

void HostWindow::onDestroy() {
    viewController_.reset();
    engine_.reset();
}
