#pragma once

#include <cstdint>
#include <functional>
#include <optional>

// One view of the user interface that a host program places in its window.
class ViewController {
public:
    virtual ~ViewController() = default;

    // The view's native window: an HWND on Windows, the platform window id elsewhere.
    virtual std::uintptr_t nativeWindow() = 0;

    // Offers a message of the host's top-level window to the view first. A value means the view
    // consumed it and the host returns that value from its window procedure.
    virtual std::optional<std::intptr_t> handleTopLevelWindowMessage(std::uintptr_t window, unsigned message,
                                                                     std::uintptr_t wparam,
                                                                     std::intptr_t lparam) = 0;

    virtual void reloadSystemFonts() = 0;

    // Runs `callback` once, after the view has drawn its next frame.
    virtual void setNextFrameCallback(std::function<void()> callback) = 0;

    virtual void forceRedraw() = 0;
};
