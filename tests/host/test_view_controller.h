#pragma once

#include <windows.h>

#include <deque>
#include <functional>
#include <string>

#include "view_controller.h"

// A plain child window standing in for the UI. It "draws" a frame whenever a redraw is asked for, runs the
// next-frame callback after it, and then plays the steps listed in ROLLVANE_TEST_VIEW_ACTIONS (separated
// by ";") against its top-level window, the way a user or the system would: "record", "resize W H",
// "dpichange DPI LEFT TOP RIGHT BOTTOM", "activate", "fontchange", "theme light|dark|none", "close".
class TestViewController : public ViewController {
public:
    TestViewController(int width, int height);
    ~TestViewController() override;

    std::uintptr_t nativeWindow() override;
    std::optional<std::intptr_t> handleTopLevelWindowMessage(std::uintptr_t window, unsigned message,
                                                             std::uintptr_t wparam,
                                                             std::intptr_t lparam) override;
    void reloadSystemFonts() override;
    void setNextFrameCallback(std::function<void()> callback) override;
    void forceRedraw() override;

private:
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept;

    void drawFrame();
    void runNextAction();
    void recordWindow();
    HWND topLevelWindow() const;

    HWND view_ = nullptr;
    std::function<void()> nextFrameCallback_;
    std::deque<std::string> actions_;
    bool firstFrameDrawn_ = false;
};
