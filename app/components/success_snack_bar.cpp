/*
 * Shows a short success notice over the bottom of a window and removes it after a fixed time. The
 * constructor builds a tick icon beside a title and an optional message. It then installs itself
 * as an event filter on the window, places, shows and raises itself, and starts a timer on the
 * platform clock that hides and deletes it. Each later resize of the window re-runs placeInWindow,
 * so the notice stays centred near the bottom edge. paintEvent draws only the dark rounded
 * background behind the child widgets.
 */
#include "success_snack_bar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "animated_success_dialog.h"
#include "framework/clock.h"
#include "framework/platform.h"
#include "status_icon.h"

namespace {

// Width limits and the gap kept to the window's sides and bottom, in pixels.
constexpr int kMinWidth = 300;
constexpr int kMaxWidth = 440;
constexpr int kWindowMargin = 24;
const QColor kBackground(0x1E, 0x29, 0x3B);
const QColor kMessageColor(0xCB, 0xD5, 0xE1);

}  // namespace

SuccessSnackBar::SuccessSnackBar(const QString& message, const QString& title, QWidget* window)
    : QWidget(window) {
    setObjectName(QStringLiteral("successSnackBar"));
    // Clicks pass through to whatever lies under the notice, so it never blocks the page beneath
    // it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);

    auto* icon = new StatusIcon(StatusIcon::Shape::Tick, AnimatedSuccessDialog::color, 24, false, this);
    auto* titleLabel = new QLabel(title, this);
    titleLabel->setObjectName(QStringLiteral("snackBarTitle"));
    // Title and message are shown literally and are never read as rich text.
    titleLabel->setTextFormat(Qt::PlainText);
    titleLabel->setWordWrap(true);
    titleLabel->setStyleSheet(QStringLiteral("color: white; font-size: 14px; font-weight: 700;"));
    auto* messageLabel = new QLabel(message, this);
    messageLabel->setObjectName(QStringLiteral("snackBarMessage"));
    messageLabel->setTextFormat(Qt::PlainText);
    messageLabel->setWordWrap(true);
    messageLabel->setStyleSheet(QStringLiteral("color: %1; font-size: 13px;").arg(kMessageColor.name()));
    // An empty message hides its label, so the layout shrinks to the title line alone.
    messageLabel->setVisible(!message.isEmpty());

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(titleLabel);
    texts->addWidget(messageLabel);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 12, 20, 12);
    layout->setSpacing(12);
    layout->addWidget(icon, 0, Qt::AlignTop);
    layout->addLayout(texts, 1);

    // Watching the window is what lets eventFilter see its resizes; the window is also the parent
    // that placeInWindow measures.
    window->installEventFilter(this);
    placeInWindow();
    show();
    // Raised above the window's other children so page content does not cover the notice.
    raise();
    // The callback defers deletion to the event loop because it runs inside the timer that this
    // widget owns through _hideTimer.
    _hideTimer = Platform::current().clock->startTimer(visibleFor, false, [this] {
        hide();
        deleteLater();
    });
}

SuccessSnackBar::~SuccessSnackBar() = default;

bool SuccessSnackBar::eventFilter(QObject* watched, QEvent* event) {
    // Only the window's resizes matter; every event is still passed on unchanged.
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        placeInWindow();
    }
    return QWidget::eventFilter(watched, event);
}

void SuccessSnackBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kBackground);
    painter.drawRoundedRect(rect(), 10, 10);
}

// Bottom centre, as wide as the text needs up to a limit, never wider than the window allows.
void SuccessSnackBar::placeInWindow() {
    const QRect window = parentWidget()->rect();
    // Example: a size hint of 520 is clamped to 440; in a 400-pixel window the margins leave 352,
    // so the width becomes 352.
    const int wanted = qBound(kMinWidth, layout()->totalSizeHint().width(), kMaxWidth);
    const int width = qMin(wanted, window.width() - 2 * kWindowMargin);
    // Wrapping labels make the height depend on the width, so it is asked for the chosen width
    // rather than taken from the size hint.
    const int height = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width)
                                                     : layout()->totalSizeHint().height();
    // x centres the bar; y puts its bottom edge kWindowMargin above the window's bottom.
    setGeometry((window.width() - width) / 2, window.height() - kWindowMargin - height, width, height);
}
