/*
 * Draws outline icons as round-capped 2-unit strokes on a 24 by 24 grid, scaled to the requested
 * size and rendered at twice the density into a transparent pixmap. pixmap sets up the canvas,
 * scale and pen, then drawShape adds the strokes of one shape; icon wraps that pixmap.
 */
#include "line_icon.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// Each pixmap has twice as many device pixels per side as requested: a 20 px icon is a 40 by 40
// image.
constexpr qreal kPixelRatio = 2.0;
constexpr qreal kGrid = 24.0;
constexpr qreal kStroke = 2.0;

// All coordinates are grid units. With no brush, closed outlines such as the shield stay hollow.
// Each enumerator has a case here; a shape without one would draw nothing and leave the pixmap
// blank.
void drawShape(QPainter& p, LineIcon::Shape shape) {
    using Shape = LineIcon::Shape;
    switch (shape) {
        case Shape::Menu:
            p.drawLine(QPointF(4, 7), QPointF(20, 7));
            p.drawLine(QPointF(4, 12), QPointF(20, 12));
            p.drawLine(QPointF(4, 17), QPointF(20, 17));
            break;
        case Shape::ChevronLeft:
            p.drawPolyline(QPolygonF({QPointF(15, 5), QPointF(8, 12), QPointF(15, 19)}));
            break;
        case Shape::ChevronRight:
            p.drawPolyline(QPolygonF({QPointF(9, 5), QPointF(16, 12), QPointF(9, 19)}));
            break;
        case Shape::Close:
            p.drawLine(QPointF(6, 6), QPointF(18, 18));
            p.drawLine(QPointF(18, 6), QPointF(6, 18));
            break;
        case Shape::Logout:
            p.drawPolyline(QPolygonF({QPointF(10, 4), QPointF(5, 4), QPointF(5, 20), QPointF(10, 20)}));
            p.drawLine(QPointF(10, 12), QPointF(20, 12));
            p.drawPolyline(QPolygonF({QPointF(16, 8), QPointF(20, 12), QPointF(16, 16)}));
            break;
        case Shape::Dashboard:
            p.drawRoundedRect(QRectF(4, 4, 7, 9), 1.5, 1.5);
            p.drawRoundedRect(QRectF(13, 4, 7, 5), 1.5, 1.5);
            p.drawRoundedRect(QRectF(13, 11, 7, 9), 1.5, 1.5);
            p.drawRoundedRect(QRectF(4, 15, 7, 5), 1.5, 1.5);
            break;
        case Shape::Calendar:
            p.drawRoundedRect(QRectF(4, 5, 16, 15), 2, 2);
            p.drawLine(QPointF(4, 10), QPointF(20, 10));
            p.drawLine(QPointF(8, 3), QPointF(8, 7));
            p.drawLine(QPointF(16, 3), QPointF(16, 7));
            break;
        case Shape::Pin: {
            QPainterPath pin;
            pin.moveTo(12, 21);
            pin.cubicTo(12, 21, 5, 14.5, 5, 9.5);
            // Qt angles run counter-clockwise from three o'clock, so the negative 180-degree sweep
            // goes from the left side over the top to the right side: the round head of the pin,
            // centred at (12, 9.5).
            pin.arcTo(QRectF(5, 2.5, 14, 14), 180, -180);
            pin.cubicTo(19, 14.5, 12, 21, 12, 21);
            p.drawPath(pin);
            p.drawEllipse(QPointF(12, 9.5), 2.5, 2.5);
            break;
        }
        case Shape::People:
            p.drawEllipse(QPointF(9, 8), 3.5, 3.5);
            // drawArc takes sixteenths of a degree; 180 * 16 from angle 0 is the upper half of the
            // circle, the shoulders of the front figure.
            p.drawArc(QRectF(3, 14, 12, 12), 0, 180 * 16);
            // Starts at six o'clock and turns counter-clockwise through three o'clock to twelve:
            // the right half of a small circle, the head of the figure behind.
            p.drawArc(QRectF(13, 4.5, 7, 7), -90 * 16, 180 * 16);
            p.drawArc(QRectF(15, 14, 8, 12), 0, 90 * 16);
            break;
        case Shape::Eye:
        case Shape::EyeOff: {
            QPainterPath eye;
            eye.moveTo(2.5, 12);
            eye.quadTo(12, 2, 21.5, 12);
            eye.quadTo(12, 22, 2.5, 12);
            p.drawPath(eye);
            p.drawEllipse(QPointF(12, 12), 3, 3);
            // EyeOff is the Eye drawing with one diagonal stroke across it.
            if (shape == Shape::EyeOff) {
                p.drawLine(QPointF(4, 4), QPointF(20, 20));
            }
            break;
        }
        case Shape::Shield: {
            QPainterPath shield;
            shield.moveTo(12, 3);
            shield.lineTo(19.5, 6);
            shield.lineTo(19.5, 11.5);
            shield.cubicTo(19.5, 16, 16.5, 19.5, 12, 21);
            shield.cubicTo(7.5, 19.5, 4.5, 16, 4.5, 11.5);
            shield.lineTo(4.5, 6);
            shield.closeSubpath();
            p.drawPath(shield);
            p.drawPolyline(QPolygonF({QPointF(8.5, 12), QPointF(11, 14.5), QPointF(15.5, 9.5)}));
            break;
        }
        case Shape::Lock:
            p.drawRoundedRect(QRectF(5, 11, 14, 10), 2, 2);
            // The upper half of this ellipse is the shackle; the two short lines below join it to
            // the body.
            p.drawArc(QRectF(8, 4, 8, 10), 0, 180 * 16);
            p.drawLine(QPointF(8, 9), QPointF(8, 11));
            p.drawLine(QPointF(16, 9), QPointF(16, 11));
            p.drawLine(QPointF(12, 15), QPointF(12, 17));
            break;
        case Shape::Clock:
            p.drawEllipse(QPointF(12, 12), 8.5, 8.5);
            p.drawPolyline(QPolygonF({QPointF(12, 7), QPointF(12, 12), QPointF(15.5, 14)}));
            break;
        case Shape::Mail:
            p.drawRoundedRect(QRectF(3, 5.5, 18, 13), 2, 2);
            p.drawPolyline(QPolygonF({QPointF(3.5, 7), QPointF(12, 13), QPointF(20.5, 7)}));
            break;
        case Shape::Phone:
            p.drawRoundedRect(QRectF(7, 3, 10, 18), 2, 2);
            p.drawLine(QPointF(11, 18), QPointF(13, 18));
            break;
        case Shape::Vote:
            p.drawRoundedRect(QRectF(4, 11, 16, 9), 2, 2);
            p.drawLine(QPointF(8, 11), QPointF(8, 5));
            p.drawLine(QPointF(8, 5), QPointF(16, 5));
            p.drawLine(QPointF(16, 5), QPointF(16, 11));
            p.drawPolyline(QPolygonF({QPointF(9.5, 8), QPointF(11.5, 10), QPointF(14.5, 6.5)}));
            break;
    }
}

}  // namespace

QPixmap LineIcon::pixmap(Shape shape, const QColor& color, int size) {
    // QSize times qreal rounds each side. With the device pixel ratio set, the painter works in
    // logical pixels again.
    QPixmap pixmap(QSize(size, size) * kPixelRatio);
    pixmap.setDevicePixelRatio(kPixelRatio);
    // A new pixmap's contents are undefined, so it is cleared before drawing.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Maps the 24-unit grid onto size logical pixels, e.g. a factor of 0.75 for an 18 px icon.
    painter.scale(size / kGrid, size / kGrid);
    painter.setPen(QPen(color, kStroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    drawShape(painter, shape);
    return pixmap;
}

QIcon LineIcon::icon(Shape shape, const QColor& color, int size) {
    return QIcon(pixmap(shape, color, size));
}
