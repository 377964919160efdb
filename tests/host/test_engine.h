#pragma once

#include "engine.h"

// The embedding interface over a plain Win32 child window, so that the host runs without the UI toolkit.
// ROLLVANE_TEST_ENGINE_FAIL=engine or =view makes the matching step fail.
class TestEngine : public Engine {
public:
    ~TestEngine() override;

    std::unique_ptr<ViewController> createViewController(int width, int height) override;
};
