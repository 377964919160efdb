/*
 * Loads the logo resource and draws it scaled into a square tile at twice the density, clipped to
 * a rounded rectangle. A logo that fails to load gives a null pixmap, which callers must replace
 * themselves.
 */
#include "logo_pixmap.h"

#include <QPainter>
#include <QPainterPath>

QPixmap LogoPixmap::rounded(int size, qreal cornerRadius) {
    const QPixmap source(QStringLiteral(":/assets/images/logo.png"));
    if (source.isNull()) {
        return {};
    }
    const qreal ratio = 2.0;
    QPixmap tile(QSize(size, size) * ratio);
    tile.setDevicePixelRatio(ratio);
    tile.fill(Qt::transparent);
    QPainter painter(&tile);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(0, 0, size, size), cornerRadius, cornerRadius);
    painter.setClipPath(clip);
    painter.drawPixmap(QRectF(0, 0, size, size), source, source.rect());
    return tile;
}
