/*
 * Builds the expiry warning card: a row with an icon and title, a message showing the remaining
 * time, and a right-aligned Logout and Stay Logged In pair. The constructor registers the new
 * dialog in a file-level pointer and starts a one-second timer on the platform clock. Each tick
 * lowers the time and refreshes the message. Both buttons and the end of the countdown go through
 * finish, which stops the timer, requests closing, then runs the chosen callback.
 */
#include "session_expiry_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "framework/clock.h"
#include "framework/platform.h"
#include "status_icon.h"

namespace {

using namespace std::chrono_literals;

const QColor kAmber(0xF5, 0x9E, 0x0B);
const QColor kRed(0xEF, 0x44, 0x44);
const QColor kBrand = QColor::fromRgba(0xFF1E3A8A);
const QColor kTitleColor(0x1E, 0x29, 0x3B);
const QColor kMessageColor(0x47, 0x55, 0x69);

// The registered dialog. Each new dialog replaces it, and it is cleared by clearRegistration or by
// the destructor of the dialog it points to.
SessionExpiryDialog* gRegistered = nullptr;

}  // namespace

SessionExpiryDialog::SessionExpiryDialog(std::chrono::milliseconds timeLeft, std::function<void()> onLogout,
                                         std::function<void()> onStayLoggedIn, QWidget* parent)
    : DialogCard(maxWidth, parent),
      _remaining(timeLeft),
      _onLogout(std::move(onLogout)),
      _onStayLoggedIn(std::move(onStayLoggedIn)) {
    setObjectName(QStringLiteral("sessionExpiryDialog"));
    // Registration replaces any earlier dialog without touching that dialog.
    gRegistered = this;

    auto* icon = new StatusIcon(StatusIcon::Shape::Warning, kAmber, 28, false, this);
    icon->setObjectName(QStringLiteral("sessionExpiryIcon"));
    auto* title = new QLabel(QStringLiteral("Session Expiring Soon"), this);
    title->setObjectName(QStringLiteral("sessionExpiryTitle"));
    title->setStyleSheet(
        QStringLiteral("color: %1; font-size: 19px; font-weight: 700;").arg(kTitleColor.name()));
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(12);
    titleRow->addWidget(icon);
    titleRow->addWidget(title, 1);

    _message = new QLabel(this);
    _message->setObjectName(QStringLiteral("sessionExpiryMessage"));
    _message->setTextFormat(Qt::PlainText);
    _message->setWordWrap(true);
    _message->setStyleSheet(QStringLiteral("color: %1; font-size: 14px;").arg(kMessageColor.name()));

    // The stay button is built first so that it is first in the focus chain and takes the initial
    // keyboard focus: an accidental Enter keeps the user signed in rather than signing them out.
    QPushButton* stay = buildStayButton();
    QPushButton* logout = buildLogoutButton();
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch(1);
    // The stretch pushes both buttons to the right. Logout is added first, so Stay Logged In ends
    // up rightmost.
    buttons->addWidget(logout);
    buttons->addWidget(stay);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 26, 28, 24);
    layout->setSpacing(0);
    layout->addLayout(titleRow);
    layout->addSpacing(14);
    layout->addWidget(_message);
    layout->addSpacing(24);
    layout->addLayout(buttons);

    // Shows the starting time at once, so the message is not empty until the first tick.
    showRemaining();
    _timer = Platform::current().clock->startTimer(1s, true, [this] { tick(); });
}

SessionExpiryDialog::~SessionExpiryDialog() {
    if (gRegistered == this) {
        gRegistered = nullptr;
    }
}

SessionExpiryDialog* SessionExpiryDialog::registered() {
    return gRegistered;
}

void SessionExpiryDialog::clearRegistration() {
    gRegistered = nullptr;
}

// Splits the whole seconds into minutes and the rest, e.g. 125.9 s becomes 125 s, then 2 min and 5
// s, shown as 2m 5s.
QString SessionExpiryDialog::_formatTime(std::chrono::milliseconds duration) {
    const auto whole = std::chrono::duration_cast<std::chrono::seconds>(duration);
    const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(whole);
    const auto seconds = whole - minutes;
    if (minutes.count() == 0) {
        return QStringLiteral("%1s").arg(seconds.count());
    }
    return QStringLiteral("%1m %2s").arg(minutes.count()).arg(seconds.count());
}

bool SessionExpiryDialog::isCountingDown() const {
    // False before the timer exists and after it is stopped; this is how tick recognises a stopped
    // dialog.
    return _timer && _timer->isActive();
}

void SessionExpiryDialog::stopCountdown() {
    if (_timer) {
        _timer->stop();
    }
}

QPushButton* SessionExpiryDialog::buildLogoutButton() {
    auto* button = new QPushButton(QStringLiteral("Logout"), this);
    button->setObjectName(QStringLiteral("logoutButton"));
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(40);
    button->setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: %1; border: none;"
                                         " border-radius: 8px; padding: 0 16px; font-size: 14px;"
                                         " font-weight: 600; }"
                                         "QPushButton:hover, QPushButton:focus { background: #FEF2F2; }"
                                         "QPushButton:pressed { background: #FEE2E2; }")
                              .arg(kRed.name()));
    connect(button, &QPushButton::clicked, this, [this] { finish(_onLogout); });
    return button;
}

QPushButton* SessionExpiryDialog::buildStayButton() {
    auto* button = new QPushButton(QStringLiteral("Stay Logged In"), this);
    button->setObjectName(QStringLiteral("stayLoggedInButton"));
    button->setCursor(Qt::PointingHandCursor);
    button->setAutoDefault(true);
    button->setMinimumHeight(40);
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none;"
                                         " border-radius: 8px; padding: 0 20px; font-size: 14px;"
                                         " font-weight: 600; }"
                                         "QPushButton:hover { background: %2; }"
                                         "QPushButton:pressed { background: %3; }")
                              .arg(kBrand.name(), kBrand.lighter(115).name(), kBrand.darker(115).name()));
    connect(button, &QPushButton::clicked, this, [this] { finish(_onStayLoggedIn); });
    return button;
}

// The first tick drops the fraction of a second, so 59.7 s reads 59s, then 58s, and the sign-out comes
// 59 ticks after opening.
void SessionExpiryDialog::tick() {
    // A tick that still arrives after the countdown was stopped changes nothing.
    if (!isCountingDown()) {
        return;
    }
    _remaining = std::chrono::duration_cast<std::chrono::seconds>(_remaining) - 1s;
    showRemaining();
    // Ends as soon as less than one whole second is left. For example, 1.5 s opens as 1s, and the
    // first tick reaches 0s and signs out; 0.4 s drops to -1s and does the same.
    if (std::chrono::duration_cast<std::chrono::seconds>(_remaining) < 1s) {
        finish(_onLogout);
    }
}

void SessionExpiryDialog::finish(const std::function<void()>& action) {
    // A copy, because closing may start this dialog's disposal.
    const std::function<void()> run = action;
    // Stopping first means a later tick cannot call finish again, e.g. a button press in the last
    // second is not followed by an automatic logout.
    stopCountdown();
    // Closing is requested before the callback runs, so the callback sees a dialog that has
    // already asked to go away.
    emit closeRequested();
    if (run) {
        run();
    }
}

void SessionExpiryDialog::showRemaining() {
    _message->setText(QStringLiteral("Your session will expire in %1. Would you like to stay logged in?")
                          .arg(_formatTime(_remaining)));
}
