/*
 * Paints an accent-tinted disc or rounded square filling the fixed square widget, with the line
 * icon centred on it at half the side.
 */
#include "icon_badge.h"

#include <QPainter>

#include "dashboard_palette.h"

namespace {

constexpr qreal kIconShare = 0.5;
constexpr qreal kTileRadiusShare = 0.25;

}  // namespace

IconBadge::IconBadge(LineIcon::Shape shape, const QColor& accent, int size, Form form, QWidget* parent)
    : QWidget(parent), _shape(shape), _accent(accent), _form(form) {
    setFixedSize(size, size);
    // Clicks pass through to the row or card underneath, which handles taps.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void IconBadge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(DashboardPalette::tint(_accent));
    const QRectF area = rect();
    if (_form == Form::Disc) {
        painter.drawEllipse(area);
    } else {
        // The corner radius is a quarter of the side, for example 11 for a 44-pixel tile.
        const qreal radius = width() * kTileRadiusShare;
        painter.drawRoundedRect(area, radius, radius);
    }
    // For example, a 40-pixel disc draws a 20-pixel icon offset by 10 on each axis.
    const int iconSize = qRound(width() * kIconShare);
    const QPixmap icon = LineIcon::pixmap(_shape, _accent, iconSize);
    painter.drawPixmap((width() - iconSize) / 2, (height() - iconSize) / 2, icon);
}
