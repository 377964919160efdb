/*
 * Draws a round-capped 270° arc whose start angle advances from 0 to 360 every 900 ms. The
 * animation repaints on each step and runs only while the widget is shown.
 */
#include "progress_spinner.h"

#include <QPainter>
#include <QVariantAnimation>

namespace {

constexpr int kTurnMs = 900;
constexpr int kArcSpanDegrees = 270;

}  // namespace

ProgressSpinner::ProgressSpinner(const QColor& color, int size, QWidget* parent)
    : QWidget(parent), _color(color), _animation(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("progressSpinner"));
    setFixedSize(size, size);
    setAttribute(Qt::WA_TranslucentBackground);
    // Clicks pass through the spinner to whatever lies beneath it, such as its button.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    _animation->setStartValue(0);
    _animation->setEndValue(360);
    _animation->setDuration(kTurnMs);
    _animation->setLoopCount(-1);
    connect(_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        _angle = value.toInt();
        update();
    });
}

void ProgressSpinner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The stroke is a ninth of the width but at least 2; a 20-wide spinner gets 2.22. Insetting
    // the arc rectangle by the stroke keeps the round caps inside the widget.
    const qreal stroke = qMax(2.0, width() / 9.0);
    painter.setPen(QPen(_color, stroke, Qt::SolidLine, Qt::RoundCap));
    const QRectF arc = QRectF(rect()).adjusted(stroke, stroke, -stroke, -stroke);
    // `drawArc` takes sixteenths of a degree, and a negative start angle makes the arc turn
    // clockwise.
    painter.drawArc(arc, -_angle * 16, kArcSpanDegrees * 16);
}

void ProgressSpinner::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    _animation->start();
}

void ProgressSpinner::hideEvent(QHideEvent* event) {
    _animation->stop();
    QWidget::hideEvent(event);
}
