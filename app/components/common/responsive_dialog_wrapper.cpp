#include "responsive_dialog_wrapper.h"

#include <QEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "responsive.h"

namespace {

constexpr int kDesktopPadding = 28;
constexpr int kNarrowPadding = 18;
constexpr qreal kDesktopRadius = 18;
constexpr qreal kNarrowRadius = 12;
const QColor kCardBorder(0xE2, 0xE8, 0xF0);

}  // namespace

ResponsiveDialogWrapper::ResponsiveDialogWrapper(QWidget* child, int maxWidth, QWidget* parent)
    : QWidget(parent), _child(child), _maxWidth(maxWidth) {
    setObjectName(QStringLiteral("responsiveDialogWrapper"));
    setAttribute(Qt::WA_TranslucentBackground);

    _scroll = new QScrollArea(this);
    _scroll->setObjectName(QStringLiteral("dialogScrollArea"));
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setWidgetResizable(true);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    _scroll->setWidget(_child);
    // The scroll area would paint the window colour behind the content; the card is white.
    _scroll->viewport()->setAutoFillBackground(false);
    _child->setAutoFillBackground(false);
    // A change of the content's size (another step of a dialog, a notice appearing) resizes the card.
    _child->installEventFilter(this);

    _layout = new QVBoxLayout(this);
    _layout->addWidget(_scroll);
    applyWidthRule();
}

int ResponsiveDialogWrapper::padding() const {
    return isDesktop() ? kDesktopPadding : kNarrowPadding;
}

bool ResponsiveDialogWrapper::isDesktop() const {
    return Responsive::isDesktop(this);
}

QSize ResponsiveDialogWrapper::windowSize() const {
    const QWidget* window = this->window();
    return window == this ? QSize() : window->size();
}

int ResponsiveDialogWrapper::contentHeight(int cardWidth) const {
    // Fonts and spacing from style sheets count only once the content has been polished.
    _child->ensurePolished();
    // Measured at the width left beside a scroll bar: content that fits there also fits without one, so
    // a scroll bar shown for a moment while the window is resized never keeps itself in place.
    const int inner = cardWidth - 2 * padding() - _scroll->verticalScrollBar()->sizeHint().width();
    const int preferred =
        _child->hasHeightForWidth() ? _child->heightForWidth(inner) : _child->sizeHint().height();
    const int childHeight =
        std::max({preferred, _child->minimumSizeHint().height(), _child->minimumHeight()});
    return childHeight + 2 * padding();
}

QSize ResponsiveDialogWrapper::sizeHint() const {
    const QSize window = windowSize();
    if (!window.isValid()) {
        return {_maxWidth, contentHeight(_maxWidth)};
    }
    const bool desktop = isDesktop();
    const int sideEdge = desktop ? desktopEdge : narrowSideEdge;
    const int topBottomEdge = desktop ? desktopEdge : narrowTopBottomEdge;
    const int width = std::max(0, std::min(_maxWidth, window.width() - 2 * sideEdge));
    const int tallest =
        std::min(static_cast<int>(window.height() * maxHeightShare), window.height() - 2 * topBottomEdge);
    return {width, std::max(0, std::min(contentHeight(width), tallest))};
}

// The frame decides its size from the window; nothing inside may push it past the edges.
QSize ResponsiveDialogWrapper::minimumSizeHint() const {
    return {0, 0};
}

bool ResponsiveDialogWrapper::event(QEvent* event) {
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) {
        followWindow();
        applyWidthRule();
    }
    return QWidget::event(event);
}

bool ResponsiveDialogWrapper::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _watchedWindow && event->type() == QEvent::Resize) {
        applyWidthRule();
    } else if (watched == _child && event->type() == QEvent::LayoutRequest) {
        _layout->invalidate();
    }
    return QWidget::eventFilter(watched, event);
}

void ResponsiveDialogWrapper::followWindow() {
    QWidget* window = this->window();
    if (window == _watchedWindow || window == this) {
        return;
    }
    if (_watchedWindow) {
        _watchedWindow->removeEventFilter(this);
    }
    _watchedWindow = window;
    _watchedWindow->installEventFilter(this);
}

void ResponsiveDialogWrapper::applyWidthRule() {
    const bool desktop = isDesktop();
    const int inner = padding();
    _layout->setContentsMargins(inner, inner, inner, inner);
    if (desktop != _desktop) {
        _desktop = desktop;
        update();
        emit widthRuleChanged(desktop);
    }
}

void ResponsiveDialogWrapper::paintEvent(QPaintEvent*) {
    const qreal radius = isDesktop() ? kDesktopRadius : kNarrowRadius;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kCardBorder, 1));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}
