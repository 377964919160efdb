/*
 * Starts the Windows host: sets up a console where useful, initializes COM for this thread,
 * creates the window from the data folder beside the executable and the UTF-8 arguments, then runs
 * the message loop that the window's destruction ends.
 */
#include <windows.h>

#include <objbase.h>

#include <io.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "command_line.h"
#include "engine.h"
#include "host_window.h"
#include "project_paths.h"

namespace {

// Output goes to the console of whoever started the program; under a debugger without one, to a new one.
void attachConsole() {
    // Attaching succeeds when a console program started this one; otherwise a new console appears
    // only under a debugger.
    if (AttachConsole(ATTACH_PARENT_PROCESS) || !IsDebuggerPresent()) {
        return;
    }
    if (!AllocConsole()) {
        return;
    }
    FILE* ignored = nullptr;
    if (freopen_s(&ignored, "CONOUT$", "w", stdout) != 0) {
        _dup2(_fileno(stdout), 1);
    }
    if (freopen_s(&ignored, "CONOUT$", "w", stderr) != 0) {
        _dup2(_fileno(stdout), 2);
    }
    std::ios::sync_with_stdio();
    Engine::resyncOutputStreams();
}

std::filesystem::path programFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        // A return equal to the buffer size means the path was cut off: a 300-character path fills
        // all 260 places, the buffer grows to 520 and the second call returns 300.
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    return std::filesystem::path(path).parent_path();
}

}  // namespace

int APIENTRY wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int) {
    attachConsole();
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

    HostWindow window(ProjectPaths::fromDataFolder(programFolder() / "data"), commandLineArguments());
    if (!window.create(L"Rollvane", Win32Window::Point{10, 10}, Win32Window::Size{1280, 720})) {
        return EXIT_FAILURE;
    }
    window.setQuitOnClose(true);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }

    CoUninitialize();
    return EXIT_SUCCESS;
}
