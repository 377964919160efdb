#pragma once

#include <QPixmap>

// The application logo as a square tile with rounded corners, drawn sharp on high-density screens.
class LogoPixmap {
public:
    // A null pixmap when the logo cannot be loaded.
    static QPixmap rounded(int size, qreal cornerRadius);
};
