/*
 * Paints one of three status symbols into a square widget, with an optional tinted disc behind it.
 * The constructor fixes the widget to a square and makes its background translucent. paintEvent
 * draws the disc first when badged, works out a centred square area for the symbol, and hands that
 * area to the painter for the shape. Each shape painter derives its stroke and every coordinate
 * from fractions of that area, so one set of fractions serves every size.
 */
#include "status_icon.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// Share of the widget the symbol takes: on a badge it keeps a generous ring of tint around it.
constexpr qreal kSymbolShareOnBadge = 0.5;
// Alpha given to the badge colour, so the disc reads as a faint tint of the symbol's colour rather
// than a solid fill.
constexpr qreal kBadgeTintOpacity = 0.10;

}  // namespace

StatusIcon::StatusIcon(Shape shape, const QColor& color, int size, bool badge, QWidget* parent)
    : QWidget(parent), _shape(shape), _color(color), _badge(badge) {
    // Kept square because paintEvent takes the symbol side from width() alone and centres it on
    // both axes, which only lines up when width equals height.
    setFixedSize(size, size);
    // Lets the parent show through the corners outside the disc or the symbol.
    setAttribute(Qt::WA_TranslucentBackground);
}

void StatusIcon::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The disc comes first so the symbol is painted over it.
    if (_badge) {
        paintBadge(painter);
    }
    // Example: a 40-pixel badged icon gives side 20 and area (10, 10, 20, 20); unbadged, the area
    // is the whole 40×40 widget.
    const qreal share = _badge ? kSymbolShareOnBadge : 1.0;
    const qreal side = width() * share;
    const QRectF area((width() - side) / 2, (height() - side) / 2, side, side);
    switch (_shape) {
        case Shape::Alert:
            paintAlert(painter, area);
            break;
        case Shape::Tick:
            paintTick(painter, area);
            break;
        case Shape::Warning:
            paintWarning(painter, area);
            break;
    }
}

void StatusIcon::paintBadge(QPainter& painter) const {
    QColor tint = _color;
    tint.setAlphaF(kBadgeTintOpacity);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tint);
    painter.drawEllipse(rect());
}

// A ring with an exclamation mark.
void StatusIcon::paintAlert(QPainter& painter, const QRectF& area) const {
    // The stroke is 9 % of the area's width, e.g. 1.8 px for a 20-px area; round caps give the bar
    // rounded ends.
    const qreal stroke = area.width() * 0.09;
    QPen pen(_color, stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // Inset by half a stroke because the pen is centred on the outline; without it the outer half
    // of the ring would be clipped at the widget's edge.
    const QRectF ring = area.adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
    painter.drawEllipse(ring);

    const qreal cx = area.center().x();
    painter.drawLine(QPointF(cx, area.top() + area.height() * 0.28),
                     QPointF(cx, area.top() + area.height() * 0.55));
    // The dot is a filled circle, so the pen is dropped and the brush takes the colour.
    painter.setPen(Qt::NoPen);
    painter.setBrush(_color);
    painter.drawEllipse(QPointF(cx, area.top() + area.height() * 0.71), stroke * 0.65, stroke * 0.65);
}

// A ring with a check mark.
void StatusIcon::paintTick(QPainter& painter, const QRectF& area) const {
    const qreal stroke = area.width() * 0.09;
    QPen pen(_color, stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(area.adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2));

    // Maps fractions of the area to widget coordinates, e.g. (0.5, 0.5) is the area's centre.
    const auto at = [&area](qreal x, qreal y) {
        return QPointF(area.left() + area.width() * x, area.top() + area.height() * y);
    };
    QPainterPath tick;
    tick.moveTo(at(0.29, 0.52));
    tick.lineTo(at(0.44, 0.67));
    tick.lineTo(at(0.72, 0.37));
    painter.drawPath(tick);
}

// A rounded triangle outline with an exclamation mark.
void StatusIcon::paintWarning(QPainter& painter, const QRectF& area) const {
    const qreal stroke = area.width() * 0.09;
    const auto at = [&area](qreal x, qreal y) {
        return QPointF(area.left() + area.width() * x, area.top() + area.height() * y);
    };
    QPen pen(_color, stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    QPainterPath triangle;
    triangle.moveTo(at(0.5, 0.08));
    triangle.lineTo(at(0.95, 0.88));
    triangle.lineTo(at(0.05, 0.88));
    // Closing the subpath joins the last corner back to the apex, so the round join also applies
    // there instead of two loose line ends.
    triangle.closeSubpath();
    painter.drawPath(triangle);

    painter.drawLine(at(0.5, 0.38), at(0.5, 0.60));
    painter.setPen(Qt::NoPen);
    painter.setBrush(_color);
    // The dot's radius follows the stroke, so it stays in proportion with the bar above it.
    painter.drawEllipse(at(0.5, 0.74), stroke * 0.62, stroke * 0.62);
}
