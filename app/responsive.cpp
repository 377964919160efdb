#include "responsive.h"

#include <QWidget>
#include <cmath>

bool Responsive::isDesktop(const QWidget* context) {
    return isDesktopWidth(windowWidth(context));
}

bool Responsive::isDesktopWidth(std::optional<double> width) {
    if (!width) {
        return true;
    }
    if (std::isnan(*width)) {
        return false;
    }
    return *width >= minDesktopWidth && *width < maxDesktopWidthExclusive;
}

// A widget that has never been shown carries a made-up default size, not a real one, so only a window that
// is visible has a width to read.
std::optional<double> Responsive::windowWidth(const QWidget* context) {
    if (!context) {
        return std::nullopt;
    }
    const QWidget* window = context->window();
    if (!window->isVisible()) {
        return std::nullopt;
    }
    return window->width();
}
