/*
 * Paints a white rounded card with a thin border on a translucent widget, takes its width from its
 * maximum width, the parent's width and its layout, and fades in on the first show only.
 */
#include "dialog_card.h"

#include <QGraphicsOpacityEffect>
#include <QLayout>
#include <QPainter>
#include <QPropertyAnimation>

namespace {

constexpr int kWindowMargin = 24;
constexpr qreal kCornerRadius = 16;
constexpr int kFadeInMs = 160;
const QColor kCardBorder(0xE2, 0xE8, 0xF0);

}  // namespace

DialogCard::DialogCard(int maxWidth, QWidget* parent) : QWidget(parent), _maxWidth(maxWidth) {
    setMaximumWidth(maxWidth);
    // Leaves the area outside the rounded corners unpainted, so whatever is behind the card shows
    // through there.
    setAttribute(Qt::WA_TranslucentBackground);
}

// Width rule, e.g. maxWidth 400 in a 360-wide parent: min(400, 360 - 48) = 312, then raised to the
// layout's minimum width if that is larger. The height follows from that width, so wrapped text
// fits.
QSize DialogCard::sizeHint() const {
    int width = _maxWidth;
    if (parentWidget()) {
        width = qMin(width, parentWidget()->width() - 2 * kWindowMargin);
    }
    if (layout()) {
        width = qMax(width, layout()->minimumSize().width());
    }
    const int height = hasHeightForWidth() ? heightForWidth(width) : QWidget::sizeHint().height();
    return {width, height};
}

void DialogCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kCardBorder, 1));
    painter.setBrush(Qt::white);
    // The half-pixel inset puts the 1 px pen on pixel centres, so the border is crisp and is not
    // clipped at the widget's edges.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kCornerRadius, kCornerRadius);
}

void DialogCard::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!_hasFadedIn) {
        _hasFadedIn = true;
        fadeIn();
    }
}

// Purely visual: the card is usable from the first frame, and the effect is dropped once it has run so
// that later painting is direct.
void DialogCard::fadeIn() {
    auto* effect = new QGraphicsOpacityEffect(this);
    effect->setOpacity(0);
    setGraphicsEffect(effect);
    auto* animation = new QPropertyAnimation(effect, "opacity", this);
    animation->setDuration(kFadeInMs);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    connect(animation, &QPropertyAnimation::finished, this, [this] { setGraphicsEffect(nullptr); });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}
