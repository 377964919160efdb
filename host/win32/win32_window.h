#pragma once

#include <windows.h>

#include <string>

// A top-level window of the class ROLLVANE_HOST_WINDOW that hosts one child content window. Subclasses
// react to creation and destruction and may see every message before the default handling here.
class Win32Window {
public:
    struct Point {
        unsigned x;
        unsigned y;
    };

    struct Size {
        unsigned width;
        unsigned height;
    };

    Win32Window();
    virtual ~Win32Window();

    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

    // Creates the window, still hidden, at `origin` with the outer `size`, both in logical pixels that
    // are scaled to the DPI of the monitor nearest to the origin. Returns whether the window and its
    // content were created.
    bool create(const std::wstring& title, const Point& origin, const Size& size);

    void show();

    // Destroys the window if there is one; on-destroy runs as part of it.
    void destroy();

    HWND handle() const { return windowHandle_; }

    RECT clientArea() const;

    // Makes `content` the child that fills the client area and holds the keyboard focus.
    void setChildContent(HWND content);

    // Whether destroying the window ends the message loop of the thread.
    void setQuitOnClose(bool quitOnClose) { quitOnClose_ = quitOnClose; }

protected:
    virtual LRESULT messageHandler(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept;

    // Runs once the window exists; creation fails when it returns false.
    virtual bool onCreate();

    // Runs while the window is being destroyed, before its handle is gone.
    virtual void onDestroy();

private:
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept;
    static Win32Window* fromHandle(HWND window) noexcept;
    static void enableNonClientDpiScaling(HWND window);
    static void applyTitleBarTheme(HWND window);

    HWND windowHandle_ = nullptr;
    HWND childContent_ = nullptr;
    bool quitOnClose_ = false;
};
