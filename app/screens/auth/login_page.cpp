/*
 * Builds the sign-in screen: a white card holding a logo, headings, the identifier and password
 * fields, a forgot-password link and the sign-in button. The card sits in the middle of a
 * stretching grid inside a scroll area. Both fields are bound to AuthController text controllers,
 * the button starts its login, and the button's busy state follows its isLoading. Build order
 * matters: the password field must exist before the visibility toggle, which is placed on it and
 * watched through an event filter. The card's width and padding are recomputed on every resize and
 * show.
 */
#include "login_page.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "components/auth/forgot_password_dialog.h"
#include "components/common/busy_button.h"
#include "components/line_edit_binding.h"
#include "components/line_icon.h"
#include "components/logo_pixmap.h"
#include "controllers/auth_controller.h"
#include "framework/controller_registry.h"
#include "framework/navigator.h"
#include "framework/platform.h"
#include "responsive.h"

namespace {

const QColor kBrand = QColor::fromRgba(0xFF1E3A8A);
const QColor kHeadingColor(0x0F, 0x17, 0x2A);
const QColor kMutedText(0x64, 0x74, 0x8B);
const QColor kLabelColor(0x33, 0x41, 0x55);
const QColor kIconColor(0x64, 0x74, 0x8B);
constexpr int kCardMaxWidth = 460;
constexpr int kLogoSize = 72;
constexpr int kDesktopCardPadding = 40;
constexpr int kNarrowCardPadding = 24;
constexpr int kToggleSize = 34;
constexpr int kPageMargin = 16;

// On focus the border grows by 1px and the padding shrinks by 1px, so the text stays 13px from the
// edge and does not jump.
const QString kFieldStyle = QStringLiteral(
    "QLineEdit { background: white; color: #0F172A; border: 1px solid #CBD5E1; border-radius: 10px;"
    " padding: 0 12px; font-size: 14px; min-height: 46px; lineedit-password-character: 8226; }"
    "QLineEdit:focus { border: 2px solid #1E3A8A; padding: 0 11px; }");

// Each label gets an object name, so it can be found by name like the other named children.
QLabel* fieldLabel(const QString& text, const QString& name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setStyleSheet(
        QStringLiteral("color: %1; font-size: 13px; font-weight: 600;").arg(kLabelColor.name()));
    return label;
}

}  // namespace

LoginPage::LoginPage(QWidget* parent)
    : QWidget(parent), _auth(ControllerRegistry::instance().find<AuthController>()) {
    setObjectName(QStringLiteral("loginPage"));
    // A plain QWidget subclass paints a style-sheet background only with this attribute set.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#loginPage, #loginScrollContent { background: #F8FAFC; }"));

    _card = new QFrame;
    _card->setObjectName(QStringLiteral("loginCard"));
    _card->setMaximumWidth(kCardMaxWidth);
    // The card widens up to its maximum but never grows taller than its contents, so the
    // stretching grid rows take the spare height.
    _card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    _card->setStyleSheet(
        QStringLiteral("#loginCard { background: white; border: 1px solid #E2E8F0; border-radius: 16px; }"));

    auto* heading = new QLabel(QStringLiteral("Rollvane"), _card);
    heading->setObjectName(QStringLiteral("loginHeading"));
    heading->setAlignment(Qt::AlignHCenter);
    heading->setStyleSheet(
        QStringLiteral("color: %1; font-size: 28px; font-weight: 800;").arg(kHeadingColor.name()));
    auto* subtitle = new QLabel(QStringLiteral("Sign in using your Email, Username, or Phone Number"), _card);
    subtitle->setObjectName(QStringLiteral("loginSubtitle"));
    subtitle->setAlignment(Qt::AlignHCenter);
    subtitle->setWordWrap(true);
    subtitle->setStyleSheet(QStringLiteral("color: %1; font-size: 13px;").arg(kMutedText.name()));

    _identifier =
        buildField(QStringLiteral("identifierField"), QStringLiteral("Enter your email, username, or phone"));
    // The field is bound to the controller's identifier text.
    LineEditBinding::bind(_identifier, _auth.identifierController);
    _password = buildField(QStringLiteral("passwordField"), QStringLiteral("Enter your password"));
    // Replaces the generic hints from buildField with ones that also hide the text and mark it
    // sensitive for input methods.
    _password->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText |
                                   Qt::ImhNoAutoUppercase);
    LineEditBinding::bind(_password, _auth.passwordController);
    // Must follow the password field, because the toggle is placed inside it. It must also come
    // before setPasswordHidden below, which sets the toggle's icon.
    _visibilityToggle = buildVisibilityToggle();
    QPushButton* forgotLink = buildForgotPasswordLink();
    _loginButton = buildLoginButton();

    auto* passwordRow = new QHBoxLayout;
    passwordRow->addWidget(fieldLabel(QStringLiteral("Password"), QStringLiteral("passwordLabel"), _card));
    passwordRow->addStretch(1);
    passwordRow->addWidget(forgotLink);

    _cardLayout = new QVBoxLayout(_card);
    // Zero spacing leaves the explicit addSpacing gaps as the only vertical distances in the card.
    _cardLayout->setSpacing(0);
    // Aligned so the fixed-size logo is centred rather than stretched across the card.
    _cardLayout->addWidget(buildLogo(), 0, Qt::AlignHCenter);
    _cardLayout->addSpacing(18);
    _cardLayout->addWidget(heading);
    _cardLayout->addSpacing(6);
    _cardLayout->addWidget(subtitle);
    _cardLayout->addSpacing(28);
    _cardLayout->addWidget(fieldLabel(QStringLiteral("Email, Username, or Phone Number"),
                                      QStringLiteral("identifierLabel"), _card));
    _cardLayout->addSpacing(8);
    _cardLayout->addWidget(_identifier);
    _cardLayout->addSpacing(20);
    _cardLayout->addLayout(passwordRow);
    _cardLayout->addSpacing(8);
    _cardLayout->addWidget(_password);
    _cardLayout->addSpacing(28);
    _cardLayout->addWidget(_loginButton);

    // Keyboard order is the order on screen.
    setTabOrder(_identifier, forgotLink);
    // The forgot link comes between the identifier and the password, matching the password row
    // where it sits.
    setTabOrder(forgotLink, _password);
    setTabOrder(_password, _visibilityToggle);
    setTabOrder(_visibilityToggle, _loginButton);

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("loginScrollContent"));
    // A 3×3 grid whose outer rows and columns stretch keeps the card centred in cell (1,1).
    auto* centring = new QGridLayout(content);
    // The side margins are the kPageMargin that applyWidthRule subtracts twice from the page
    // width.
    centring->setContentsMargins(kPageMargin, 24, kPageMargin, 24);
    centring->setRowStretch(0, 1);
    centring->setRowStretch(2, 1);
    centring->setColumnStretch(0, 1);
    centring->setColumnStretch(2, 1);
    centring->addWidget(_card, 1, 1);

    // The card scrolls when the window is too short for it.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("loginScrollArea"));
    scroll->setFrameShape(QFrame::NoFrame);
    // A resizable content widget fills the viewport, so the grid can centre the card. Horizontal
    // scrolling is off because applyWidthRule keeps the card within the width.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(content);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);

    // Sets the initial echo mode together with the toggle's icon, tooltip and accessible name.
    setPasswordHidden(true);
    // Takes the current state first, in case a sign-in is already running when the page is built.
    _loginButton->setBusy(_auth.isLoading.value());
    // The connection is tied to this page, so it ends when the page is destroyed.
    connect(&_auth.isLoading, &ObservableBase::changed, this,
            [this] { _loginButton->setBusy(_auth.isLoading.value()); });
    // Before the window is shown, isDesktop counts as desktop; the Show event runs the rule again
    // with the real width.
    applyWidthRule();
}

QWidget* LoginPage::buildLogo() {
    auto* logo = new QLabel(_card);
    logo->setObjectName(QStringLiteral("loginLogo"));
    logo->setFixedSize(kLogoSize, kLogoSize);
    logo->setAlignment(Qt::AlignCenter);
    const QPixmap tile = LogoPixmap::rounded(kLogoSize, 16);
    // When no logo image is available, a white icon on a brand-coloured tile with the same corner
    // radius stands in for it.
    if (tile.isNull()) {
        logo->setPixmap(LineIcon::pixmap(LineIcon::Shape::Vote, Qt::white, 36));
        logo->setStyleSheet(QStringLiteral("background: %1; border-radius: 16px;").arg(kBrand.name()));
        return logo;
    }
    logo->setPixmap(tile);
    return logo;
}

QLineEdit* LoginPage::buildField(const QString& name, const QString& hint) {
    auto* field = new QLineEdit(_card);
    field->setObjectName(name);
    field->setPlaceholderText(hint);
    field->setStyleSheet(kFieldStyle);
    // Base hints for both fields: no word prediction and no automatic capitals.
    field->setInputMethodHints(Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    return field;
}

// Sits inside the right end of the password field; it stays usable while a sign-in runs.
QToolButton* LoginPage::buildVisibilityToggle() {
    // Parented to the password field, so it is drawn over the field. The right text margin of
    // kToggleSize keeps typed text from running under it.
    auto* toggle = new QToolButton(_password);
    toggle->setObjectName(QStringLiteral("passwordVisibilityToggle"));
    toggle->setCursor(Qt::PointingHandCursor);
    toggle->setFocusPolicy(Qt::StrongFocus);
    toggle->setFixedSize(kToggleSize, kToggleSize);
    toggle->setIconSize(QSize(20, 20));
    toggle->setStyleSheet(
        QStringLiteral("QToolButton { background: transparent; border: none; border-radius: 17px; }"
                       "QToolButton:hover, QToolButton:focus { background: #F1F5F9; }"));
    _password->setTextMargins(0, 0, kToggleSize, 0);
    // The field's resize events are watched so the toggle can be placed again.
    _password->installEventFilter(this);
    // Each click flips the current state, showing or hiding the password.
    connect(toggle, &QToolButton::clicked, this, [this] { setPasswordHidden(!_passwordHidden); });
    return toggle;
}

QPushButton* LoginPage::buildForgotPasswordLink() {
    auto* link = new QPushButton(QStringLiteral("Forgot Password?"), _card);
    link->setObjectName(QStringLiteral("forgotPasswordLink"));
    link->setCursor(Qt::PointingHandCursor);
    link->setStyleSheet(
        QStringLiteral("QPushButton { background: transparent; color: %1; border: none; padding: 2px 0;"
                       " font-size: 13px; font-weight: 600; }"
                       "QPushButton:hover, QPushButton:focus { text-decoration: underline; }")
            .arg(kBrand.name()));
    connect(link, &QPushButton::clicked, this, &LoginPage::openForgotPassword);
    return link;
}

BusyButton* LoginPage::buildLoginButton() {
    auto* button = new BusyButton(QStringLiteral("Continue to Verification"), Qt::white, _card);
    button->setObjectName(QStringLiteral("loginButton"));
    button->setFixedHeight(48);
    button->setCursor(Qt::PointingHandCursor);
    // The hover, pressed and disabled shades are all derived from the brand colour: 20% lighter,
    // 20% darker and 35% lighter.
    button->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 10px;"
                       " font-size: 15px; font-weight: 600; }"
                       "QPushButton:hover { background: %2; }"
                       "QPushButton:pressed { background: %3; }"
                       "QPushButton:focus { border: 2px solid #93C5FD; }"
                       "QPushButton:disabled { background: %4; }")
            .arg(kBrand.name(), kBrand.lighter(120).name(), kBrand.darker(120).name(),
                 kBrand.lighter(135).name()));
    connect(button, &QPushButton::clicked, this, [this] {
        // The controller reports every outcome itself; the page only follows `isLoading`.
        [[maybe_unused]] QCoro::Task<bool> signIn = _auth.login();
    });
    return button;
}

void LoginPage::setPasswordHidden(bool hidden) {
    _passwordHidden = hidden;
    _password->setEchoMode(hidden ? QLineEdit::Password : QLineEdit::Normal);
    // The icon shows the action a click performs: the eye while the password is hidden, the
    // crossed eye while it is shown.
    _visibilityToggle->setIcon(
        LineIcon::icon(hidden ? LineIcon::Shape::Eye : LineIcon::Shape::EyeOff, kIconColor, 20));
    const QString action = hidden ? QStringLiteral("Show password") : QStringLiteral("Hide password");
    _visibilityToggle->setToolTip(action);
    // The accessible name matches the tooltip, so assistive tools announce the same action.
    _visibilityToggle->setAccessibleName(action);
}

void LoginPage::openForgotPassword() {
    // Without a published navigator, the click does nothing.
    if (Navigator* navigator = Platform::current().navigator) {
        // The returned task is dropped; the page does not wait for the dialog's result.
        [[maybe_unused]] QCoro::Task<QVariant> shown = navigator->showDialog(new ForgotPasswordDialog, false);
    }
}

bool LoginPage::event(QEvent* event) {
    // The base class handles the event first, so width() already holds the new size when the rule
    // runs.
    const bool handled = QWidget::event(event);
    // Show is included because isDesktop reads a width only once the window is visible.
    if (event->type() == QEvent::Resize || event->type() == QEvent::Show) {
        applyWidthRule();
    }
    return handled;
}

bool LoginPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _password && event->type() == QEvent::Resize) {
        placeVisibilityToggle();
    }
    // The event is always passed on; the filter only repositions the toggle and never consumes
    // anything.
    return QWidget::eventFilter(watched, event);
}

void LoginPage::placeVisibilityToggle() {
    // For a 380×46 field the toggle goes to x = 380 − 34 − 6 = 340 and y = (46 − 34) / 2 = 6.
    _visibilityToggle->move(_password->width() - kToggleSize - 6, (_password->height() - kToggleSize) / 2);
}

// Wide and narrow windows differ only in the card's inner margin. The card takes the full 460 wherever
// the window leaves room for it, and the window's width less a small margin otherwise.
void LoginPage::applyWidthRule() {
    // The desktop test reads the width of this page's window, not the page's own width.
    const int padding = Responsive::isDesktop(this) ? kDesktopCardPadding : kNarrowCardPadding;
    _cardLayout->setContentsMargins(padding, padding, padding, padding);
    // The page width less both margins, capped at 460 and never negative. A 400 page gives 368, a
    // 600 page gives 460, and a 20 page gives 0.
    _card->setFixedWidth(std::clamp(width() - 2 * kPageMargin, 0, kCardMaxWidth));
}
