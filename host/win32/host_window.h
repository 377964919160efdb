#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine.h"
#include "project_paths.h"
#include "view_controller.h"
#include "win32_window.h"

// The program's one window: starts the UI engine and shows its view as the whole content.
class HostWindow : public Win32Window {
public:
    HostWindow(ProjectPaths paths, std::vector<std::string> arguments);
    ~HostWindow() override;

protected:
    LRESULT messageHandler(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept override;
    bool onCreate() override;
    void onDestroy() override;

private:
    ProjectPaths paths_;
    std::vector<std::string> arguments_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<ViewController> viewController_;
};
