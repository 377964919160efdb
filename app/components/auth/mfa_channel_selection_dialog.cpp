/*
 * Lets the user choose e-mail or SMS for the second-factor code. The choice is shown as a button
 * per available masked destination, or as a notice when neither is available. Everything shown is
 * read from AuthController: any change to the masked destinations, the request flag or the
 * selected channel triggers a full `render`. Clicking a button starts the controller's code
 * request for that channel. Closing navigates back and clears the setup token, which abandons the
 * second factor.
 */
#include "mfa_channel_selection_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "auth_dialog_style.h"
#include "components/common/busy_button.h"
#include "controllers/auth_controller.h"
#include "framework/controller_registry.h"
#include "framework/navigator.h"
#include "framework/platform.h"

namespace {

constexpr int kChannelButtonHeight = 54;

}  // namespace

MfaChannelSelectionDialog::MfaChannelSelectionDialog(QWidget* parent)
    : ResponsiveDialogWrapper(new QWidget, maxWidth, parent),
      _auth(ControllerRegistry::instance().find<AuthController>()) {
    setObjectName(name);
    QWidget* content = child();

    QPushButton* closeButton = AuthDialogStyle::closeButton(QStringLiteral("mfaChannelCloseButton"), content);
    connect(closeButton, &QPushButton::clicked, this, &MfaChannelSelectionDialog::closeDialog);
    QLabel* badge = AuthDialogStyle::badge(LineIcon::Shape::Shield, 64, content);
    badge->setObjectName(QStringLiteral("mfaChannelBadge"));

    _title = AuthDialogStyle::title(QString(), QStringLiteral("mfaChannelTitle"), content);
    _title->setAlignment(Qt::AlignHCenter);
    QLabel* message = AuthDialogStyle::message(
        QStringLiteral("Please select how you would like to receive your 6-digit verification code:"),
        QStringLiteral("mfaChannelMessage"), content);
    message->setAlignment(Qt::AlignHCenter);

    // The labels start empty; `render` fills them with the masked destinations.
    _emailButton = new BusyButton(QString(), Qt::white, content);
    _emailButton->setObjectName(QStringLiteral("sendEmailCodeButton"));
    _emailButton->setFixedHeight(kChannelButtonHeight);
    _emailButton->setCursor(Qt::PointingHandCursor);
    _emailButton->setStyleSheet(AuthDialogStyle::filledButtonStyle());
    connect(_emailButton, &QPushButton::clicked, this, [this] { requestCode(QStringLiteral("email")); });

    // The SMS button has an outlined white background, so its progress indicator uses the brand
    // colour instead of white.
    _smsButton = new BusyButton(QString(), AuthDialogStyle::brand, content);
    _smsButton->setObjectName(QStringLiteral("sendSmsCodeButton"));
    _smsButton->setFixedHeight(kChannelButtonHeight);
    _smsButton->setCursor(Qt::PointingHandCursor);
    _smsButton->setStyleSheet(AuthDialogStyle::outlinedButtonStyle());
    connect(_smsButton, &QPushButton::clicked, this, [this] { requestCode(QStringLiteral("sms")); });

    _notice = new QLabel(
        QStringLiteral("No registered phone or email found on this account. Contact your administrator."),
        content);
    _notice->setObjectName(QStringLiteral("noDestinationNotice"));
    _notice->setWordWrap(true);
    _notice->setAlignment(Qt::AlignHCenter);
    _notice->setStyleSheet(
        QStringLiteral("background: #FEF2F2; color: #B91C1C; border: 1px solid #FECACA;"
                       " border-radius: 10px; padding: 12px; font-size: 13px;"));

    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch(1);
    closeRow->addWidget(closeButton);

    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(closeRow);
    layout->addWidget(badge, 0, Qt::AlignHCenter);
    layout->addSpacing(18);
    layout->addWidget(_title);
    layout->addSpacing(10);
    layout->addWidget(message);
    layout->addSpacing(24);
    layout->addWidget(_emailButton);
    layout->addSpacing(12);
    layout->addWidget(_smsButton);
    layout->addWidget(_notice);

    // Each of these four fields calls the same `render`, which redraws everything shown; this
    // keeps the view consistent whichever field changed.
    for (ObservableBase* field : std::initializer_list<ObservableBase*>{
             &_auth.maskedEmail, &_auth.maskedPhone, &_auth.isRequestingMfaCode, &_auth.selectedMfaChannel}) {
        connect(field, &ObservableBase::changed, this, &MfaChannelSelectionDialog::render);
    }
    // The wrapper reports whether the desktop width rule now applies, and the title size follows
    // it.
    connect(this, &ResponsiveDialogWrapper::widthRuleChanged, this,
            &MfaChannelSelectionDialog::renderTitleSize);
    render();
    renderTitleSize(isDesktop());
}

bool MfaChannelSelectionDialog::isAvailable(const QString& maskedValue) {
    const QString trimmed = maskedValue.trimmed();
    // Example: "  NULL " trims to "NULL" and is refused; "j***@x.com" is accepted.
    return !trimmed.isEmpty() && trimmed.compare(QLatin1String("null"), Qt::CaseInsensitive) != 0;
}

void MfaChannelSelectionDialog::render() {
    const QString email = _auth.maskedEmail.value();
    const QString phone = _auth.maskedPhone.value();
    const bool hasEmail = isAvailable(email);
    const bool hasPhone = isAvailable(phone);
    // The choice wording appears only when both channels exist; with one or none the generic
    // heading is used.
    _title->setText(hasEmail && hasPhone ? QStringLiteral("Select Verification Method")
                                         : QStringLiteral("Two-Factor Authentication"));

    // Labels are set even for hidden buttons, so a button shows the right text as soon as it
    // becomes visible.
    _emailButton->setLabel(QStringLiteral("Send Code via Email (%1)").arg(email));
    _smsButton->setLabel(QStringLiteral("Send Code via SMS (%1)").arg(phone));
    _emailButton->setVisible(hasEmail);
    _smsButton->setVisible(hasPhone);
    // The notice appears only when neither destination is available, and in that case neither
    // button is shown.
    _notice->setVisible(!hasEmail && !hasPhone);

    // While a request runs both buttons are off; the one being sent shows the progress indicator.
    const bool requesting = _auth.isRequestingMfaCode.value();
    const QString selected = _auth.selectedMfaChannel.value();
    for (auto [button, channel] :
         {std::pair{_emailButton, QStringLiteral("email")}, std::pair{_smsButton, QStringLiteral("sms")}}) {
        // Example: while requesting with "sms" selected, only the SMS button shows progress, and
        // both buttons are disabled.
        button->setBusy(requesting && selected == channel);
        button->setEnabled(!requesting);
    }
}

void MfaChannelSelectionDialog::renderTitleSize(bool isDesktop) {
    _title->setStyleSheet(AuthDialogStyle::titleStyle(isDesktop ? 24 : 20));
}

// The first way to get a code takes the keyboard focus, so Space sends it at once.
void MfaChannelSelectionDialog::showEvent(QShowEvent* event) {
    ResponsiveDialogWrapper::showEvent(event);
    // `isVisibleTo(this)` checks whether the button is hidden within the dialog itself, which is
    // what `render` controls.
    if (_emailButton->isVisibleTo(this)) {
        _emailButton->setFocus(Qt::PopupFocusReason);
    } else if (_smsButton->isVisibleTo(this)) {
        _smsButton->setFocus(Qt::PopupFocusReason);
    }
}

void MfaChannelSelectionDialog::requestCode(const QString& channel) {
    // The controller closes this dialog and opens the code entry when the code was sent.
    [[maybe_unused]] QCoro::Task<bool> request = _auth.requestMfaCode(channel);
}

void MfaChannelSelectionDialog::closeDialog() {
    if (Navigator* navigator = Platform::current().navigator) {
        navigator->back();
    }
    // The token is cleared after the navigation back is asked for.
    _auth.mfaSetupToken.set(std::nullopt);
}
