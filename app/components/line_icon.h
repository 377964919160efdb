#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>

// The outline icons of the page frame and the sign-in screens, drawn with the painter so that they look
// the same on every platform and need no icon theme.
class LineIcon {
public:
    enum class Shape {
        Menu,
        ChevronLeft,
        ChevronRight,
        Close,
        Logout,
        Dashboard,
        Calendar,
        Pin,
        People,
        Eye,
        EyeOff,
        Shield,
        Lock,
        Clock,
        Mail,
        Phone,
        Vote,
    };

    // A square pixmap of `size` logical pixels, sharp on screens with a device pixel ratio up to 2.
    static QPixmap pixmap(Shape shape, const QColor& color, int size);
    // The same drawing as an icon; disabled buttons show it faded.
    static QIcon icon(Shape shape, const QColor& color, int size);
};
