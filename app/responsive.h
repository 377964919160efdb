#pragma once

#include <optional>

class QWidget;

// The one width rule of the layout code: wide (desktop) forms exactly when the window is at least 1025 and
// less than 1920 logical pixels wide. Very wide windows get the narrow forms too.
class Responsive {
public:
    static constexpr double minDesktopWidth = 1025;
    static constexpr double maxDesktopWidthExclusive = 1920;

    // Reads the width of the window that `context` is drawn in. A null context, or one whose window is not
    // shown yet and so has no size, counts as desktop.
    static bool isDesktop(const QWidget* context);
    // The rule itself: no width → desktop; a width that is not a number → not desktop.
    static bool isDesktopWidth(std::optional<double> width);
    // The width the rule reads for `context`, or none when there is none to read.
    static std::optional<double> windowWidth(const QWidget* context);
};
