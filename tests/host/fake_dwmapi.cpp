// Stands in for the system's dwmapi.dll beside the host under test, because Wine accepts the title-bar
// attribute without doing anything observable. It records each request in the test report.
#include <windows.h>

#include <string>

#include "test_report.h"

extern "C" __declspec(dllexport) HRESULT WINAPI
    DwmSetWindowAttribute(HWND window, DWORD attribute, LPCVOID value, DWORD size) {
    std::string line = "dwm_attribute ";
    line += std::to_string(attribute);
    if (value && size == sizeof(BOOL)) {
        line += ' ';
        line += std::to_string(*static_cast<const BOOL*>(value));
    }
    wchar_t className[64] = {};
    GetClassNameW(window, className, 64);
    line += std::wstring(className) == L"ROLLVANE_HOST_WINDOW" ? " host_window" : " other_window";
    TestReport::line(line);
    return S_OK;
}
