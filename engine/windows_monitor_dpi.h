#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

// Effective DPI of `monitor`, shared by every engine built for Windows. GetDpiForMonitor lives in shcore,
// which Windows 7 lacks, so it is looked up at run time; without it the system DPI is used.
inline unsigned windowsMonitorDpi(HMONITOR monitor) {
    constexpr unsigned kDefaultDpi = 96;
    constexpr int kEffectiveDpi = 0;  // MDT_EFFECTIVE_DPI
    if (HMODULE shcore = LoadLibraryW(L"Shcore.dll")) {
        using GetDpiForMonitorFunction = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
        auto getDpiForMonitor = reinterpret_cast<GetDpiForMonitorFunction>(
            reinterpret_cast<void*>(GetProcAddress(shcore, "GetDpiForMonitor")));
        UINT dpiX = 0;
        UINT dpiY = 0;
        const bool found =
            getDpiForMonitor && SUCCEEDED(getDpiForMonitor(monitor, kEffectiveDpi, &dpiX, &dpiY));
        FreeLibrary(shcore);
        if (found && dpiX > 0) {
            return dpiX;
        }
    }
    HDC screen = GetDC(nullptr);
    if (!screen) {
        return kDefaultDpi;
    }
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<unsigned>(dpi) : kDefaultDpi;
}
