#pragma once

#include <string>
#include <vector>

// UTF-8 form of UTF-16 `text`; "" when it is not valid UTF-16.
std::string utf8FromUtf16(const wchar_t* text);

// The program's command-line arguments in UTF-8, in order, without the program path.
std::vector<std::string> commandLineArguments();
