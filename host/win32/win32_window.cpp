/*
 * Wraps one top-level window and the child it hosts: create() registers the shared class, places
 * the window at DPI-scaled coordinates and passes this object through creation so windowProcedure
 * can store it and forward later messages to the virtual messageHandler. The base handler keeps
 * the child filling the client area and focused, follows DPI and theme changes, and on WM_DESTROY
 * runs onDestroy and clears both handles.
 */
#include "win32_window.h"

#include <dwmapi.h>

#include "engine.h"
#include "resource.h"

namespace {

constexpr const wchar_t* kWindowClassName = L"ROLLVANE_HOST_WINDOW";

// The attribute's number is stable across Windows 10 and 11 even where the SDK headers lack its name.
constexpr DWORD kImmersiveDarkModeAttribute = 20;

constexpr const wchar_t* kPersonalizeKey =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
constexpr const wchar_t* kLightThemeValue = L"AppsUseLightTheme";

// Live window objects; the class is unregistered when a window goes away and none remain.
int liveWindowObjects = 0;
// Set from RegisterClassExW's result, so a failed registration is tried again on the next
// create().
bool classRegistered = false;

void registerWindowClassOnce(WNDPROC procedure) {
    if (classRegistered) {
        return;
    }
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hIcon = LoadIconW(windowClass.hInstance, MAKEINTRESOURCEW(IDI_APP_ICON));
    windowClass.lpszClassName = kWindowClassName;
    classRegistered = RegisterClassExW(&windowClass) != 0;
}

void unregisterWindowClass() {
    UnregisterClassW(kWindowClassName, GetModuleHandleW(nullptr));
    classRegistered = false;
}

// Truncates toward zero: origin 10 at scale 1.25 gives 12, not 12.5.
int scaled(unsigned logical, double scale) {
    return static_cast<int>(logical * scale);
}

}  // namespace

Win32Window::Win32Window() {
    ++liveWindowObjects;
}

Win32Window::~Win32Window() {
    --liveWindowObjects;
    // Here virtual calls reach only this class's handlers, so a subclass that needs its onDestroy
    // must destroy the window in its own destructor.
    destroy();
}

bool Win32Window::create(const std::wstring& title, const Point& origin, const Size& size) {
    // Any earlier window of this object goes first, so one object owns at most one window.
    destroy();
    registerWindowClassOnce(windowProcedure);

    const POINT target{static_cast<LONG>(origin.x), static_cast<LONG>(origin.y)};
    HMONITOR monitor = MonitorFromPoint(target, MONITOR_DEFAULTTONEAREST);
    // Example: a monitor at 144 gives 1.5, turning a 1280 by 720 size into 1920 by 1080.
    const double scale = Engine::monitorDpi(reinterpret_cast<std::uintptr_t>(monitor)) / 96.0;

    // Passing this as the creation parameter lets windowProcedure attach the object during
    // WM_NCCREATE; the window stays hidden because the style lacks WS_VISIBLE.
    HWND window =
        CreateWindowExW(0, kWindowClassName, title.c_str(), WS_OVERLAPPEDWINDOW, scaled(origin.x, scale),
                        scaled(origin.y, scale), scaled(size.width, scale), scaled(size.height, scale),
                        nullptr, nullptr, GetModuleHandleW(nullptr), this);
    if (!window) {
        return false;
    }
    applyTitleBarTheme(window);
    // The subclass's result decides what create() reports.
    return onCreate();
}

void Win32Window::show() {
    ShowWindow(windowHandle_, SW_SHOWNORMAL);
}

void Win32Window::destroy() {
    if (windowHandle_) {
        // DestroyWindow sends WM_DESTROY before returning, so messageHandler has cleared the
        // handle and run onDestroy by the time this returns.
        DestroyWindow(windowHandle_);
    }
}

RECT Win32Window::clientArea() const {
    // GetClientRect gives left and top as zero, so right and bottom are the width and height.
    RECT area{};
    GetClientRect(windowHandle_, &area);
    return area;
}

void Win32Window::setChildContent(HWND content) {
    childContent_ = content;
    // A window that was top-level must become a child by style as well as by parent.
    const LONG_PTR style = GetWindowLongPtrW(content, GWL_STYLE);
    SetWindowLongPtrW(content, GWL_STYLE,
                      (style & ~static_cast<LONG_PTR>(WS_POPUP | WS_OVERLAPPEDWINDOW)) | WS_CHILD);
    SetParent(content, windowHandle_);
    // Frame-changed, so that a frame the content had as a top-level window no longer takes space.
    const RECT area = clientArea();
    SetWindowPos(content, nullptr, area.left, area.top, area.right - area.left, area.bottom - area.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    SetFocus(content);
}

LRESULT Win32Window::messageHandler(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept {
    switch (message) {
        case WM_DESTROY:
            // Cleared before onDestroy, so a destroy() reached from onDestroy finds no handle and
            // does nothing.
            windowHandle_ = nullptr;
            onDestroy();
            childContent_ = nullptr;
            // The base destructor lowers the count before calling destroy(), so teardown started
            // by the last object's destructor reaches zero here.
            if (liveWindowObjects == 0) {
                unregisterWindowClass();
            }
            if (quitOnClose_) {
                PostQuitMessage(0);
            }
            return 0;

        case WM_DPICHANGED: {
            // For this message lparam points at the rectangle Windows suggests for the new DPI.
            const auto* suggested = reinterpret_cast<const RECT*>(lparam);
            SetWindowPos(window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                         suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }

        case WM_SIZE: {
            if (childContent_) {
                const RECT area = clientArea();
                MoveWindow(childContent_, area.left, area.top, area.right - area.left, area.bottom - area.top,
                           TRUE);
            }
            return 0;
        }

        case WM_ACTIVATE:
            // Returns keyboard focus to the content on activation changes.
            if (childContent_) {
                SetFocus(childContent_);
            }
            return 0;

        case WM_DWMCOLORIZATIONCOLORCHANGED:
            applyTitleBarTheme(window);
            return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

bool Win32Window::onCreate() {
    return true;
}

void Win32Window::onDestroy() {}

LRESULT CALLBACK Win32Window::windowProcedure(HWND window, UINT message, WPARAM wparam,
                                              LPARAM lparam) noexcept {
    // Messages that arrive before WM_NCCREATE find no stored object and go to the default
    // procedure.
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lparam);
        auto* object = static_cast<Win32Window*>(creation->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(object));
        // Non-client DPI scaling only takes effect when enabled while WM_NCCREATE is handled.
        enableNonClientDpiScaling(window);
        // Set here rather than from CreateWindowExW's return, so the handle is usable in messages
        // sent during creation.
        object->windowHandle_ = window;
    } else if (Win32Window* object = fromHandle(window)) {
        return object->messageHandler(window, message, wparam, lparam);
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

Win32Window* Win32Window::fromHandle(HWND window) noexcept {
    return reinterpret_cast<Win32Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

void Win32Window::enableNonClientDpiScaling(HWND window) {
    // Only Windows 10 (1607) and later have it, so it is looked up instead of imported.
    HMODULE user32 = LoadLibraryW(L"User32.dll");
    if (!user32) {
        return;
    }
    using EnableNonClientDpiScalingFunction = BOOL(WINAPI*)(HWND);
    auto enable = reinterpret_cast<EnableNonClientDpiScalingFunction>(
        reinterpret_cast<void*>(GetProcAddress(user32, "EnableNonClientDpiScaling")));
    if (enable) {
        enable(window);
    }
    FreeLibrary(user32);
}

void Win32Window::applyTitleBarTheme(HWND window) {
    DWORD lightTheme = 0;
    DWORD valueSize = sizeof(lightTheme);
    const LSTATUS status = RegGetValueW(HKEY_CURRENT_USER, kPersonalizeKey, kLightThemeValue,
                                        RRF_RT_REG_DWORD, nullptr, &lightTheme, &valueSize);
    if (status != ERROR_SUCCESS) {
        return;
    }
    // A zero AppsUseLightTheme asks for a dark title bar; when the value cannot be read the title
    // bar is left unchanged.
    const BOOL darkMode = lightTheme == 0 ? TRUE : FALSE;
    DwmSetWindowAttribute(window, kImmersiveDarkModeAttribute, &darkMode, sizeof(darkMode));
}
