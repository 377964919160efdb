/*
 * Turns mouse and key input into the single `tapped` signal and keeps the hover and press flags
 * that subclasses read when they paint. Each change to a flag calls update(), so the next paint
 * shows the new state.
 */
#include "tappable_surface.h"

#include <QKeyEvent>
#include <QMouseEvent>

TappableSurface::TappableSurface(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

void TappableSurface::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    _pressed = true;
    update();
}

void TappableSurface::mouseReleaseEvent(QMouseEvent* event) {
    // A tap needs a left press that began here and a left release inside the widget, so dragging
    // off before letting go cancels it. A release of any button still clears the press state.
    const bool tap =
        _pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    _pressed = false;
    update();
    if (tap) {
        emit tapped();
    }
}

void TappableSurface::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            emit tapped();
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

void TappableSurface::enterEvent(QEnterEvent* event) {
    _hovered = true;
    update();
    QWidget::enterEvent(event);
}

void TappableSurface::leaveEvent(QEvent* event) {
    _hovered = false;
    update();
    QWidget::leaveEvent(event);
}
