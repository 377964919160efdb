/*
 * Turns the wide command line into UTF-8 strings: the platform splits it into words, and each word
 * after the program path is measured, then converted.
 */
#include "command_line.h"

#include <windows.h>

#include <shellapi.h>

std::string utf8FromUtf16(const wchar_t* text) {
    const int length =
        WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, -1, nullptr, 0, nullptr, nullptr);
    // With length -1 the count includes the null, so 1 is an empty word and 0 is a failed
    // conversion; both give "".
    if (length <= 1) {
        return {};
    }
    std::string converted(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, -1, converted.data(), length, nullptr, nullptr);
    converted.resize(static_cast<std::size_t>(length - 1));  // the terminating null
    return converted;
}

std::vector<std::string> commandLineArguments() {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!arguments) {
        return {};
    }
    std::vector<std::string> converted;
    for (int i = 1; i < count; ++i) {
        converted.push_back(utf8FromUtf16(arguments[i]));
    }
    LocalFree(arguments);
    return converted;
}
