/*
 * Draws one line of text cut on the right with an ellipsis to fit the current width, and keeps the
 * whole text available as the tool tip while the text is cut.
 */
#include "elided_label.h"

#include <QEvent>
#include <QPainter>

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent) : QWidget(parent), _text(text) {
    // The fixed vertical policy keeps the label exactly one line tall.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void ElidedLabel::setText(const QString& text) {
    if (text == _text) {
        return;
    }
    // Geometry, tool tip and repaint all depend on the text. The equality check above skips this
    // work when nothing changed.
    _text = text;
    updateGeometry();
    updateToolTip();
    update();
}

QString ElidedLabel::displayedText() const {
    return fontMetrics().elidedText(_text, Qt::ElideRight, width());
}

QSize ElidedLabel::sizeHint() const {
    // The preferred width is the uncut text. Layouts may shrink the label down to minimumSizeHint,
    // which is one ellipsis wide.
    return {fontMetrics().horizontalAdvance(_text), fontMetrics().height()};
}

QSize ElidedLabel::minimumSizeHint() const {
    return {fontMetrics().horizontalAdvance(QStringLiteral("…")), fontMetrics().height()};
}

void ElidedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, displayedText());
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    updateToolTip();
}

void ElidedLabel::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A new font changes both the size hints and where the cut falls.
    if (event->type() == QEvent::FontChange) {
        updateGeometry();
        updateToolTip();
    }
}

void ElidedLabel::updateToolTip() {
    // The tool tip holds the whole text only while the drawn text differs from it, that is, while
    // it is cut. Otherwise the tool tip is cleared.
    setToolTip(displayedText() == _text ? QString() : _text);
}
