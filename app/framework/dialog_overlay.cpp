/*
 * Shows a dialog as a child of the window, dimming it and centring the reparented content. Event
 * filters watch the window and the content. A window resize refills the window, and a content
 * layout request or resize recentres it. A press on the barrier or Escape emits dismissRequested
 * only when the barrier is dismissible. Either event is always accepted, so it never reaches the
 * widgets beneath.
 */
#include "dialog_overlay.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

DialogOverlay::DialogOverlay(QWidget* content, bool barrierDismissible, QWidget* window)
    : QWidget(window), _content(content), _barrierDismissible(barrierDismissible) {
    setObjectName(QStringLiteral("dialogOverlay"));
    _content->setParent(this);
    window->installEventFilter(this);
    _content->installEventFilter(this);
    fillWindow();
}

void DialogOverlay::focusContent() {
    // Focus already inside the content is kept.
    if (_content->isAncestorOf(QApplication::focusWidget())) {
        return;
    }
    // Walks the focus chain from just after the content until it wraps back to it; the first
    // visible, enabled, tab-focusable descendant wins, and otherwise the content itself gets
    // focus.
    for (QWidget* candidate = _content->nextInFocusChain(); candidate != _content;
         candidate = candidate->nextInFocusChain()) {
        if (_content->isAncestorOf(candidate) && candidate->isVisibleTo(_content) && candidate->isEnabled() &&
            (candidate->focusPolicy() & Qt::TabFocus)) {
            candidate->setFocus(Qt::PopupFocusReason);
            return;
        }
    }
    _content->setFocus(Qt::PopupFocusReason);
}

bool DialogOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        fillWindow();
    } else if (watched == _content &&
               (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize)) {
        centreContent();
    }
    return QWidget::eventFilter(watched, event);
}

void DialogOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Fills the whole overlay with semi-transparent black, which dims the window behind the
    // dialog.
    painter.fillRect(rect(), QColor(0, 0, 0, 138));
}

void DialogOverlay::mousePressEvent(QMouseEvent* event) {
    // A press inside the content's geometry never dismisses, even when the barrier is dismissible.
    if (!_content->geometry().contains(event->position().toPoint()) && _barrierDismissible) {
        emit dismissRequested();
    }
    event->accept();
}

void DialogOverlay::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && _barrierDismissible) {
        emit dismissRequested();
    }
    event->accept();
}

void DialogOverlay::fillWindow() {
    setGeometry(parentWidget()->rect());
    centreContent();
}

void DialogOverlay::centreContent() {
    const QSize available = size();
    QSize wanted = _content->sizeHint().expandedTo(_content->minimumSizeHint());
    // For a hint of 500x400 in an 800x300 window, wanted becomes 500x300 and the target is placed
    // at (150, 0); height-for-width content may then change that height.
    wanted = wanted.boundedTo(_content->maximumSize()).boundedTo(available);
    if (_content->hasHeightForWidth()) {
        wanted.setHeight(qMin(available.height(), _content->heightForWidth(wanted.width())));
    }
    const QRect target(
        QPoint((available.width() - wanted.width()) / 2, (available.height() - wanted.height()) / 2), wanted);
    // Setting an unchanged geometry is skipped, because each setGeometry raises a resize that the
    // filter turns into another centring pass.
    if (_content->geometry() != target) {
        _content->setGeometry(target);
    }
}
