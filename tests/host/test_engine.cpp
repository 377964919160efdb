/*
 * Implements the test engine and its view factory for the host tests, and reports each call as a
 * line in the test report so that scripts can check what the host asked for. Engine::create
 * reports the COM apartment, the paths and the arguments, then returns a TestEngine unless the
 * environment asks the engine step to fail. createViewController reports the requested size and
 * can fail in the same way. Destroying the engine reports its release.
 */
#include "test_engine.h"

#include <windows.h>

#include <objbase.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "test_report.h"
#include "test_view_controller.h"
#include "windows_monitor_dpi.h"

namespace {

// Converts byte for byte into UTF-8 with '/' separators, so the report reads the same whatever the
// native separator.
std::string text(const std::filesystem::path& path) {
    const std::u8string utf8 = path.generic_u8string();
    return std::string(utf8.begin(), utf8.end());
}

// True only when the variable is set and equals the step name exactly, so
// ROLLVANE_TEST_ENGINE_FAIL=view fails the view step but not the engine step.
bool failureRequested(const std::string& step) {
    const char* failure = std::getenv("ROLLVANE_TEST_ENGINE_FAIL");
    return failure && step == failure;
}

std::string comApartment() {
    APTTYPE type{};
    APTTYPEQUALIFIER qualifier{};
    // If the query fails, the apartment is reported as "none".
    if (FAILED(CoGetApartmentType(&type, &qualifier))) {
        return "none";
    }
    switch (type) {
        case APTTYPE_MAINSTA:
            return "main_sta";
        case APTTYPE_STA:
            return "sta";
        default:
            return "other";
    }
}

}  // namespace

std::unique_ptr<Engine> Engine::create(const ProjectPaths& paths, std::vector<std::string> arguments) {
    TestReport::line("com_apartment " + comApartment());
    TestReport::line("assets " + text(paths.assetsPath));
    TestReport::line("icu_data " + text(paths.icuDataPath));
    TestReport::line("app_module " + text(paths.appModulePath));
    for (const std::string& argument : arguments) {
        TestReport::line("argument " + argument);
    }
    // The failure check comes after the reporting, so a failing run still reports its inputs.
    if (failureRequested("engine")) {
        return nullptr;
    }
    return std::make_unique<TestEngine>();
}

unsigned Engine::monitorDpi(std::uintptr_t monitor) {
    const unsigned dpi = windowsMonitorDpi(reinterpret_cast<HMONITOR>(monitor));
    TestReport::line("monitor_dpi " + std::to_string(dpi));
    return dpi;
}

// Only clears the error flags, so that writes after an earlier failed write are not silently
// dropped.
void Engine::resyncOutputStreams() {
    std::cout.clear();
    std::cerr.clear();
}

TestEngine::~TestEngine() {
    TestReport::line("engine_released");
}

std::unique_ptr<ViewController> TestEngine::createViewController(int width, int height) {
    TestReport::line("view_requested " + std::to_string(width) + " " + std::to_string(height));
    if (failureRequested("view")) {
        return nullptr;
    }
    return std::make_unique<TestViewController>(width, height);
}
