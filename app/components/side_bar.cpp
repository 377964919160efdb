/*
 * Builds the fixed-width navigation column over a dark painted background: a logo header, a block
 * for the signed-in user, a menu of route rows chosen by role, and a Log Out button at the bottom.
 * The auth and navigation controllers are taken from the registry once. A change of the current
 * user redraws the user block and the menu, and a change of the active route restyles the menu.
 * Menu rows and the logout button ask for the drawer to close before they navigate or sign out.
 */
#include "side_bar.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "components/logo_pixmap.h"
#include "controllers/auth_controller.h"
#include "controllers/navigation_controller.h"
#include "framework/controller_registry.h"
#include "framework/navigator.h"
#include "framework/platform.h"

namespace {

const QColor kBackground(0x0F, 0x17, 0x2A);
const QColor kEdgeLine(0x1E, 0x29, 0x3B);
const QColor kLightText(0xCB, 0xD5, 0xE1);
const QColor kMutedText(0x94, 0xA3, 0xB8);
const QColor kAccent(0x25, 0x63, 0xEB);
const QColor kRed(0xEF, 0x44, 0x44);
constexpr int kPadding = 16;
constexpr int kAvatarSize = 40;
constexpr int kLogoSize = 40;

// Turns a role key into its badge text, e.g. super_admin becomes SUPER ADMIN.
QString roleLabel(const QString& role) {
    return QString(role).replace(QLatin1Char('_'), QLatin1Char(' ')).toUpper();
}

// A 1 px high label filled with the edge colour serves as a horizontal rule.
QLabel* divider(QWidget* parent) {
    auto* line = new QLabel(parent);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: %1;").arg(kEdgeLine.name()));
    return line;
}

}  // namespace

// Both controllers are looked up once here; the connections made below listen to observables on
// them.
SideBar::SideBar(QWidget* parent)
    : QWidget(parent),
      _auth(ControllerRegistry::instance().find<AuthController>()),
      _navigation(ControllerRegistry::instance().find<NavigationController>()) {
    setObjectName(QStringLiteral("sideBar"));
    setFixedWidth(fixedWidth);
    // No style-sheet background: paintEvent draws the background and the right edge itself.
    setAttribute(Qt::WA_StyledBackground, false);

    auto* menuHost = new QWidget(this);
    _menu = new QVBoxLayout(menuHost);
    _menu->setContentsMargins(12, 12, 12, 12);
    _menu->setSpacing(4);

    auto* layout = new QVBoxLayout(this);
    // The right margin of 1 keeps the last pixel column free for the edge line that paintEvent
    // draws.
    layout->setContentsMargins(0, 0, 1, 0);
    layout->setSpacing(0);
    layout->addWidget(buildHeader());
    layout->addWidget(divider(this));
    layout->addWidget(buildUserBlock());
    layout->addWidget(divider(this));
    layout->addWidget(menuHost);
    // The stretch takes the spare height, keeping the menu under the user block and the logout
    // footer at the bottom.
    layout->addStretch(1);
    auto* footer = new QVBoxLayout;
    footer->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    footer->addWidget(buildLogoutButton());
    layout->addLayout(footer);

    // Fills the user block and the menu before the connections exist, so the first render does not
    // wait for a change.
    renderUser();
    renderMenu();
    connect(&_auth.currentUser, &ObservableBase::changed, this, [this] {
        renderUser();
        renderMenu();
    });
    connect(&_navigation.activeRoute, &ObservableBase::changed, this, &SideBar::renderMenu);
}

QList<SideBar::MenuItem> SideBar::_getMenuItems(const AuthController& auth) {
    const std::optional<UserModel>& user = auth.currentUser.value();
    // Without a signed-in user the role counts as data_clerk, the same as any role that is neither
    // super_admin nor admin.
    const QString role = user ? user->role : QStringLiteral("data_clerk");
    // Only these two roles see Dashboard and Users & Clerks; every other role gets just Meetings
    // and Polling Stations.
    if (role == QLatin1String("super_admin") || role == QLatin1String("admin")) {
        return {
            {QStringLiteral("Dashboard"), LineIcon::Shape::Dashboard, QStringLiteral("/dashboard")},
            {QStringLiteral("Meetings"), LineIcon::Shape::Calendar, QStringLiteral("/meetings")},
            {QStringLiteral("Polling Stations"), LineIcon::Shape::Pin, QStringLiteral("/polling-stations")},
            {QStringLiteral("Users & Clerks"), LineIcon::Shape::People, QStringLiteral("/users")},
        };
    }
    return {
        {QStringLiteral("Meetings"), LineIcon::Shape::Calendar, QStringLiteral("/meetings")},
        {QStringLiteral("Polling Stations"), LineIcon::Shape::Pin, QStringLiteral("/polling-stations")},
    };
}

QWidget* SideBar::buildHeader() {
    auto* header = new QWidget(this);
    auto* logo = new QLabel(header);
    logo->setObjectName(QStringLiteral("sideBarLogo"));
    logo->setFixedSize(kLogoSize, kLogoSize);
    logo->setAlignment(Qt::AlignCenter);
    const QPixmap tile = LogoPixmap::rounded(kLogoSize, 10);
    // If the logo resource cannot be loaded, the label shows the Vote line icon on a tinted
    // rounded square instead.
    if (tile.isNull()) {
        logo->setPixmap(LineIcon::pixmap(LineIcon::Shape::Vote, kAccent.lighter(150), 22));
        logo->setStyleSheet(QStringLiteral("background: rgba(37, 99, 235, 0.18); border-radius: 10px;"));
    } else {
        logo->setPixmap(tile);
    }

    auto* name = new QLabel(QStringLiteral("Rollvane"), header);
    name->setObjectName(QStringLiteral("sideBarProductName"));
    name->setStyleSheet(QStringLiteral("color: white; font-size: 17px; font-weight: 700;"));
    auto* tagline = new QLabel(QStringLiteral("Management App"), header);
    tagline->setObjectName(QStringLiteral("sideBarTagline"));
    tagline->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(kMutedText.name()));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(name);
    texts->addWidget(tagline);

    auto* layout = new QHBoxLayout(header);
    layout->setContentsMargins(kPadding, 20, kPadding, 20);
    layout->setSpacing(12);
    layout->addWidget(logo);
    layout->addLayout(texts, 1);
    return header;
}

QWidget* SideBar::buildUserBlock() {
    auto* block = new QWidget(this);
    _avatar = new QLabel(block);
    _avatar->setObjectName(QStringLiteral("sideBarAvatar"));
    _avatar->setFixedSize(kAvatarSize, kAvatarSize);
    _avatar->setAlignment(Qt::AlignCenter);
    // A corner radius of half the 40 px size turns the square label into a circle.
    _avatar->setStyleSheet(QStringLiteral("background: %1; color: white; border-radius: %2px;"
                                          " font-size: 16px; font-weight: 700;")
                               .arg(kAccent.name())
                               .arg(kAvatarSize / 2));
    _userName = new QLabel(block);
    _userName->setObjectName(QStringLiteral("sideBarUserName"));
    // Plain text, so a name that contains markup is shown as typed.
    _userName->setTextFormat(Qt::PlainText);
    _userName->setStyleSheet(QStringLiteral("color: white; font-size: 14px; font-weight: 600;"));
    _userRole = new QLabel(block);
    _userRole->setObjectName(QStringLiteral("sideBarUserRole"));
    _userRole->setStyleSheet(
        QStringLiteral("color: %1; font-size: 11px; font-weight: 600; letter-spacing: 0.5px;")
            .arg(kMutedText.name()));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(_userName);
    texts->addWidget(_userRole);

    auto* layout = new QHBoxLayout(block);
    layout->setContentsMargins(kPadding, 16, kPadding, 16);
    layout->setSpacing(12);
    layout->addWidget(_avatar);
    layout->addLayout(texts, 1);
    return block;
}

QPushButton* SideBar::buildLogoutButton() {
    auto* button = new QPushButton(QStringLiteral("Log Out"), this);
    button->setObjectName(QStringLiteral("sideBarLogoutButton"));
    button->setIcon(LineIcon::icon(LineIcon::Shape::Logout, kRed, 18));
    button->setIconSize(QSize(18, 18));
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(42);
    button->setStyleSheet(
        QStringLiteral("QPushButton { background: transparent; color: %1; border: 1px solid %1;"
                       " border-radius: 8px; font-size: 14px; font-weight: 600; }"
                       "QPushButton:hover, QPushButton:focus { background: rgba(239, 68, 68, 0.12); }"
                       "QPushButton:pressed { background: rgba(239, 68, 68, 0.22); }")
            .arg(kRed.name()));
    connect(button, &QPushButton::clicked, this, &SideBar::onLogoutTapped);
    return button;
}

// The user block follows the signed-in user; with none it shows the neutral "U", "User", "DATA CLERK".
void SideBar::renderUser() {
    const std::optional<UserModel>& user = _auth.currentUser.value();
    const QString firstName = user ? user->firstName : QString();
    // The avatar shows the upper-cased first letter of the first name, e.g. a first name starting
    // with a lowercase m gives M.
    _avatar->setText(firstName.isEmpty() ? QStringLiteral("U") : firstName.left(1).toUpper());
    const QString fullName = user ? user->fullName() : QStringLiteral("User");
    // The room beside the avatar is the side bar width less both paddings (32), the avatar (40)
    // and the layout spacing (12), i.e. fixedWidth - 84 pixels. Longer names are cut with an
    // ellipsis and shown whole in the tooltip.
    const int nameWidth = fixedWidth - 2 * kPadding - kAvatarSize - 12;
    _userName->setText(QFontMetrics(_userName->font()).elidedText(fullName, Qt::ElideRight, nameWidth));
    _userName->setToolTip(fullName);
    _userRole->setText(roleLabel(user ? user->role : QStringLiteral("data_clerk")));
}

// Rows are rebuilt only when the entries change (another user); a change of the active route restyles them,
// so a row is never destroyed while its own click is being handled.
void SideBar::renderMenu() {
    const QList<MenuItem> items = _getMenuItems(_auth);
    // Compares routes only, and the lengths must match, so a new list with the same routes in the
    // same order keeps the existing rows.
    const auto sameRoutes = [](const QList<MenuItem>& a, const QList<MenuItem>& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                          [](const MenuItem& x, const MenuItem& y) { return x.route == y.route; });
    };
    // The isEmpty check forces the first build, because two empty lists would otherwise compare as
    // equal.
    if (_menuRows.isEmpty() || !sameRoutes(items, _shownItems)) {
        for (QPushButton* row : std::as_const(_menuRows)) {
            // Old rows are hidden at once so they never show together with the new ones.
            // deleteLater frees them only after the current event has been handled, which may be a
            // click on one of them.
            row->hide();
            row->deleteLater();
        }
        _menuRows.clear();
        for (const MenuItem& item : items) {
            QPushButton* row = buildMenuRow(item);
            _menu->addWidget(row);
            _menuRows.append(row);
        }
        // _shownItems stays index-aligned with _menuRows, and the styling loop below reads both by
        // the same index.
        _shownItems = items;
    }
    const QString activeRoute = _navigation.activeRoute.value();
    for (int i = 0; i < _menuRows.size(); ++i) {
        // Only a row whose route equals the active route is styled active; if no route matches, no
        // row is highlighted.
        styleMenuRow(_menuRows[i], _shownItems[i].icon, _shownItems[i].route == activeRoute);
    }
}

QPushButton* SideBar::buildMenuRow(const MenuItem& item) {
    // "&" doubled, or "Users & Clerks" would lose it to the shortcut marker.
    auto* row = new QPushButton(QString(item.title).replace(QLatin1Char('&'), QStringLiteral("&&")), this);
    row->setObjectName(QStringLiteral("sideBarMenuItem"));
    row->setProperty("route", item.route);
    row->setProperty("title", item.title);
    row->setIconSize(QSize(20, 20));
    row->setCursor(Qt::PointingHandCursor);
    row->setMinimumHeight(44);
    const QString route = item.route;
    // The route is captured by value because the item belongs to a list that does not outlive
    // renderMenu.
    connect(row, &QPushButton::clicked, this, [this, route] { onMenuRowTapped(route); });
    return row;
}

// Active: filled with the accent blue, white icon and semi-bold white label. Others: transparent, muted
// icon, light label of normal weight.
void SideBar::styleMenuRow(QPushButton* row, LineIcon::Shape icon, bool active) {
    row->setProperty("active", active);
    // The icon colour is baked into the pixmap, so each restyle makes a new icon.
    row->setIcon(LineIcon::icon(icon, active ? QColor(Qt::white) : kMutedText, 20));
    row->setStyleSheet(
        active
            ? QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 8px;"
                             " text-align: left; padding: 0 14px; font-size: 14px; font-weight: 600; }"
                             "QPushButton:focus { outline: none; border: 1px solid #93C5FD; }")
                  .arg(kAccent.name())
            : QStringLiteral(
                  "QPushButton { background: transparent; color: %1; border: none;"
                  " border-radius: 8px; text-align: left; padding: 0 14px; font-size: 14px;"
                  " font-weight: 400; }"
                  "QPushButton:hover, QPushButton:focus { background: rgba(255, 255, 255, 0.06); }")
                  .arg(kLightText.name()));
}

void SideBar::onMenuRowTapped(const QString& route) {
    emit drawerCloseRequested();
    _navigation.setActiveRoute(route);
    Navigator* navigator = Platform::current().navigator;
    // The navigator may be absent, and a tap on the page already shown does not navigate again.
    if (navigator && navigator->currentRoute() != route) {
        navigator->toNamed(route);
    }
}

void SideBar::onLogoutTapped() {
    emit drawerCloseRequested();
    // The controller finishes on its own and replaces every route, this side bar included.
    [[maybe_unused]] QCoro::Task<> signOut = _auth.logout();
}

void SideBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), kBackground);
    painter.fillRect(QRect(width() - 1, 0, 1, height()), kEdgeLine);
}
