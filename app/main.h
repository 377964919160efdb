#pragma once

#include "app_export.h"

class QWidget;

// The two functions the engine finds in the app module by name.
extern "C" {
// Registers the platform implementations, builds MyApp and returns its root widget, which the caller
// owns; null when the application cannot start. The arguments are accepted and not read.
ROLLVANE_APP_EXPORT QWidget* rollvane_app_main(int argc, char** argv);
// Releases everything rollvane_app_main built, before the engine stops the UI runtime.
ROLLVANE_APP_EXPORT void rollvane_app_shutdown();
}
