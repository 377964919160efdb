#pragma once

#include <string>

// Appends lines to the file named by ROLLVANE_HOST_REPORT, which the test scripts read back. Without the
// variable nothing is written.
class TestReport {
public:
    static void line(const std::string& text);
};
