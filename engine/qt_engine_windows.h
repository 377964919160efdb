#pragma once

#include <cstdint>
#include <optional>

class QtViewController;

// Windows side of QtViewController::handleTopLevelWindowMessage. The host makes the view's native window
// a child of its own; the first message of the host window that arrives afterwards tells Qt about that
// parent and shows the view, so that Qt treats it as the embedded child it now is. No message is consumed.
std::optional<std::intptr_t> handleWindowsTopLevelMessage(QtViewController& controller, std::uintptr_t window,
                                                          unsigned message, std::uintptr_t wparam,
                                                          std::intptr_t lparam);
