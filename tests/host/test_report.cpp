/*
 * Appends each line and a '\n' to the named file, opening and closing it per call so nothing stays
 * buffered.
 */
#include "test_report.h"

#include <cstdio>
#include <cstdlib>

void TestReport::line(const std::string& text) {
    const char* path = std::getenv("ROLLVANE_HOST_REPORT");
    if (!path || !*path) {
        return;
    }
    if (FILE* file = std::fopen(path, "ab")) {
        std::fwrite(text.data(), 1, text.size(), file);
        std::fputc('\n', file);
        std::fclose(file);
    }
}
