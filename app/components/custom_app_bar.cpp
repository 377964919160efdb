/*
 * Draws the top bar with an optional menu button, a title, the user's role badge and name. The
 * user comes from the registry's `AuthController`, and each change of `currentUser` re-renders the
 * badge and name. `fitTexts` divides the width between title and name. It runs after construction,
 * after each menu-button toggle, after each user change and after each resize, so elision always
 * matches the current room.
 */
#include "custom_app_bar.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <algorithm>

#include "controllers/auth_controller.h"
#include "framework/controller_registry.h"
#include "line_icon.h"

namespace {

const QColor kTitleColor(0x0F, 0x17, 0x2A);
const QColor kBottomLine(0xE2, 0xE8, 0xF0);
const QColor kNameColor(0x33, 0x41, 0x55);
const QColor kBrand = QColor::fromRgba(0xFF1E3A8A);
constexpr int kSidePadding = 16;
constexpr int kSpacing = 12;

}  // namespace

CustomAppBar::CustomAppBar(const QString& title, bool showMenuButton, QWidget* parent)
    : QWidget(parent),
      _auth(ControllerRegistry::instance().find<AuthController>()),
      _showMenuButton(showMenuButton),
      _title(title) {
    setObjectName(QStringLiteral("customAppBar"));
    // The height is fixed, and `sizeHint` reports the same height so layouts never stretch the
    // bar.
    setFixedHeight(preferredHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    _menuButton = new QPushButton(this);
    _menuButton->setObjectName(QStringLiteral("appBarMenuButton"));
    _menuButton->setToolTip(QStringLiteral("Open navigation menu"));
    _menuButton->setAccessibleName(QStringLiteral("Open navigation menu"));
    _menuButton->setIcon(LineIcon::icon(LineIcon::Shape::Menu, kTitleColor, 22));
    _menuButton->setIconSize(QSize(22, 22));
    _menuButton->setFixedSize(40, 40);
    _menuButton->setCursor(Qt::PointingHandCursor);
    _menuButton->setStyleSheet(
        QStringLiteral("QPushButton { background: transparent; border: none; border-radius: 20px; }"
                       "QPushButton:hover, QPushButton:focus { background: #F1F5F9; }"));
    connect(_menuButton, &QPushButton::clicked, this, &CustomAppBar::menuRequested);

    _titleLabel = new QLabel(this);
    _titleLabel->setObjectName(QStringLiteral("appBarTitle"));
    _titleLabel->setTextFormat(Qt::PlainText);
    _titleLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // An ignored horizontal policy stops a long title from widening the bar; its width comes only
    // from `fitTexts`.
    _titleLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    _roleBadge = new QLabel(this);
    _roleBadge->setObjectName(QStringLiteral("appBarRoleBadge"));
    _roleBadge->setStyleSheet(
        QStringLiteral("background: rgba(30, 58, 138, 0.10); color: %1; border-radius: 11px;"
                       " padding: 3px 10px; font-size: 11px; font-weight: 700;")
            .arg(kBrand.name()));
    _userName = new QLabel(this);
    _userName->setObjectName(QStringLiteral("appBarUserName"));
    _userName->setTextFormat(Qt::PlainText);
    _userName->setStyleSheet(
        QStringLiteral("color: %1; font-size: 14px; font-weight: 600;").arg(kNameColor.name()));

    auto* layout = new QHBoxLayout(this);
    // The one-pixel bottom margin keeps children off the border line that `paintEvent` draws along
    // the bottom.
    layout->setContentsMargins(kSidePadding, 0, kSidePadding + 4, 1);
    layout->setSpacing(kSpacing);
    layout->addWidget(_menuButton);
    layout->addWidget(_titleLabel, 1);
    layout->addWidget(_roleBadge, 0, Qt::AlignVCenter);
    layout->addWidget(_userName, 0, Qt::AlignVCenter);

    setShowMenuButton(showMenuButton);
    renderUser();
    // Any change of the signed-in user re-renders the badge, the name and the text fitting.
    connect(&_auth.currentUser, &ObservableBase::changed, this, &CustomAppBar::renderUser);
}

void CustomAppBar::setShowMenuButton(bool show) {
    _showMenuButton = show;
    _menuButton->setVisible(show);
    // Narrow windows share the bar between title, badge and name, so the title steps down a size.
    _titleLabel->setStyleSheet(QStringLiteral("color: %1; font-size: %2px; font-weight: 700;")
                                   .arg(kTitleColor.name())
                                   .arg(show ? 17 : 19));
    fitTexts();
}

QSize CustomAppBar::sizeHint() const {
    return {QWidget::sizeHint().width(), preferredHeight};
}

void CustomAppBar::renderUser() {
    const std::optional<UserModel>& user = _auth.currentUser.value();
    // The role is shown uppercased with underscores turned into spaces, so "site_admin" becomes
    // "SITE ADMIN". With no user the text is empty and the badge is hidden.
    _roleBadge->setText(user ? QString(user->role).replace(QLatin1Char('_'), QLatin1Char(' ')).toUpper()
                             : QString());
    _roleBadge->setVisible(!_roleBadge->text().isEmpty());
    _fullName = user ? user->fullName() : QString();
    _userName->setToolTip(_fullName);
    fitTexts();
}

// On narrow windows the title and the name share little room: the name gives way first (down to a third
// of the bar), then the title; both end with an ellipsis rather than being clipped.
void CustomAppBar::fitTexts() {
    _titleLabel->ensurePolished();
    _userName->ensurePolished();
    const int available =
        width() - 2 * kSidePadding - (_showMenuButton ? _menuButton->width() + kSpacing : 0) -
        (_roleBadge->isVisibleTo(this) ? _roleBadge->sizeHint().width() + kSpacing : 0) - kSpacing;
    const QFontMetrics titleMetrics(_titleLabel->font());
    const QFontMetrics nameMetrics(_userName->font());
    const int titleWidth = titleMetrics.horizontalAdvance(_title);
    const int nameWidth = nameMetrics.horizontalAdvance(_fullName);
    int nameRoom = nameWidth;
    if (titleWidth + nameWidth > available) {
        // With 212 available, a 150-wide title and a 120-wide name: 270 exceeds 212, so the name
        // room is max(62, min(120, 70)) = 70 and the title gets 142.
        nameRoom = std::max(available - titleWidth, std::min(nameWidth, available / 3));
    }
    const int titleRoom = std::max(0, available - nameRoom);
    // `available` can be negative on a very narrow bar, so the name room is floored at zero before
    // eliding.
    _userName->setText(nameMetrics.elidedText(_fullName, Qt::ElideRight, std::max(0, nameRoom)));
    _titleLabel->setText(titleMetrics.elidedText(_title, Qt::ElideRight, titleRoom));
}

void CustomAppBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitTexts();
}

void CustomAppBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The white fill and the one-pixel line along the bottom edge make the bar opaque whatever
    // lies behind it.
    painter.fillRect(rect(), Qt::white);
    painter.fillRect(QRect(0, height() - 1, width(), 1), kBottomLine);
}
