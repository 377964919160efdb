#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "project_paths.h"
#include "view_controller.h"

// The embedding interface a host program sees. One implementation is linked into each host: the Qt engine
// in the shipped programs, a plain Win32 one in the host's own tests.
class Engine {
public:
    virtual ~Engine() = default;

    // Starts the runtime and loads the app module; `arguments` are UTF-8, without the program path.
    // Returns null when the engine cannot start.
    static std::unique_ptr<Engine> create(const ProjectPaths& paths, std::vector<std::string> arguments);

    // Returns null when the view cannot be created.
    virtual std::unique_ptr<ViewController> createViewController(int width, int height) = 0;

    // Dots per inch of a monitor (an HMONITOR on Windows); 96 when unknown.
    static unsigned monitorDpi(std::uintptr_t monitor);

    // Re-binds the standard output streams after the host attached or allocated a console.
    static void resyncOutputStreams();
};
