/*
 * Takes the second-factor code and sends it for verification, with a resend offer below it. The
 * code field is bound to the controller's `mfaCodeController`. Each render function listens only
 * to the controller fields it reads: the destination drives the message, `isVerifyingMfa` drives
 * the busy button, and the request flag, resend permission and countdown drive the resend area.
 * Verification starts from the button or by itself once a complete code is typed. Closing
 * navigates back and clears the setup token.
 */
#include "mfa_verification_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "auth_dialog_style.h"
#include "components/common/busy_button.h"
#include "components/line_edit_binding.h"
#include "controllers/auth_controller.h"
#include "framework/controller_registry.h"
#include "framework/navigator.h"
#include "framework/platform.h"

MfaVerificationDialog::MfaVerificationDialog(QWidget* parent)
    : ResponsiveDialogWrapper(new QWidget, maxWidth, parent),
      _auth(ControllerRegistry::instance().find<AuthController>()) {
    setObjectName(name);
    QWidget* content = child();

    QLabel* badge = AuthDialogStyle::badge(LineIcon::Shape::Shield, 44, content);
    badge->setObjectName(QStringLiteral("mfaVerificationBadge"));
    QLabel* title = AuthDialogStyle::title(QStringLiteral("Enter Verification Code"),
                                           QStringLiteral("mfaVerificationTitle"), content);
    QPushButton* closeButton =
        AuthDialogStyle::closeButton(QStringLiteral("mfaVerificationCloseButton"), content);
    connect(closeButton, &QPushButton::clicked, this, &MfaVerificationDialog::closeDialog);
    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    header->addWidget(badge);
    header->addWidget(title, 1);
    header->addWidget(closeButton, 0, Qt::AlignTop);

    _message = AuthDialogStyle::message(QString(), QStringLiteral("mfaVerificationMessage"), content);

    _codeField = new QLineEdit(content);
    _codeField->setObjectName(QStringLiteral("mfaCodeField"));
    // The placeholder shows the expected form of the code while the field is empty.
    _codeField->setPlaceholderText(QStringLiteral("000000"));
    AuthDialogStyle::styleCodeField(_codeField);
    LineEditBinding::bind(_codeField, _auth.mfaCodeController);
    // `textEdited` fires only for the user's own edits, not for `setText`, so text pushed in by
    // the binding does not start a verification.
    connect(_codeField, &QLineEdit::textEdited, this, &MfaVerificationDialog::onCodeEdited);

    _verifyButton = new BusyButton(QStringLiteral("Verify & Proceed"), Qt::white, content);
    _verifyButton->setObjectName(QStringLiteral("verifyButton"));
    _verifyButton->setFixedHeight(48);
    _verifyButton->setCursor(Qt::PointingHandCursor);
    _verifyButton->setStyleSheet(AuthDialogStyle::filledButtonStyle());
    connect(_verifyButton, &QPushButton::clicked, this, &MfaVerificationDialog::verify);

    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(header);
    layout->addSpacing(16);
    layout->addWidget(_message);
    layout->addSpacing(22);
    layout->addWidget(_codeField);
    layout->addSpacing(20);
    layout->addWidget(_verifyButton);
    layout->addSpacing(22);
    layout->addWidget(AuthDialogStyle::separator(content));
    layout->addSpacing(16);
    layout->addWidget(buildResendArea(content));

    // Keyboard order is the order on screen: close, code, verify, resend.
    setTabOrder(closeButton, _codeField);
    setTabOrder(_codeField, _verifyButton);
    setTabOrder(_verifyButton, _resendLink);

    // Each signal redraws only the part that reads that field; `renderResend` reads three fields,
    // so it is connected three times.
    connect(&_auth.mfaDestination, &ObservableBase::changed, this, &MfaVerificationDialog::renderMessage);
    connect(&_auth.isVerifyingMfa, &ObservableBase::changed, this, &MfaVerificationDialog::renderBusy);
    connect(&_auth.isRequestingMfaCode, &ObservableBase::changed, this, &MfaVerificationDialog::renderResend);
    connect(&_auth.canResendCode, &ObservableBase::changed, this, &MfaVerificationDialog::renderResend);
    connect(&_auth.resendCountdown, &ObservableBase::changed, this, &MfaVerificationDialog::renderResend);
    // The initial state is drawn once here, because the signals report only later changes.
    renderMessage();
    renderBusy();
    renderResend();
}

QWidget* MfaVerificationDialog::buildResendArea(QWidget* parent) {
    auto* area = new QWidget(parent);

    // The countdown and the resend offer share one area, and `renderResend` shows exactly one of
    // them.
    _countdown = new QWidget(area);
    _countdown->setObjectName(QStringLiteral("resendCountdown"));
    auto* clock = new QLabel(_countdown);
    clock->setPixmap(LineIcon::pixmap(LineIcon::Shape::Clock, AuthDialogStyle::mutedText, 16));
    _countdownLabel = new QLabel(_countdown);
    _countdownLabel->setObjectName(QStringLiteral("resendCountdownLabel"));
    _countdownLabel->setStyleSheet(
        QStringLiteral("color: %1; font-size: 14px;").arg(AuthDialogStyle::mutedText.name()));
    auto* countdownRow = new QHBoxLayout(_countdown);
    countdownRow->setContentsMargins(0, 0, 0, 0);
    countdownRow->setSpacing(6);
    countdownRow->addStretch(1);
    countdownRow->addWidget(clock);
    countdownRow->addWidget(_countdownLabel);
    countdownRow->addStretch(1);

    _resendOffer = new QWidget(area);
    _resendOffer->setObjectName(QStringLiteral("resendOffer"));
    auto* prompt = new QLabel(QStringLiteral("Didn't receive code? "), _resendOffer);
    prompt->setObjectName(QStringLiteral("resendPrompt"));
    prompt->setStyleSheet(
        QStringLiteral("color: %1; font-size: 14px;").arg(AuthDialogStyle::mutedText.name()));
    _resendLink = new QPushButton(QStringLiteral("Resend Code"), _resendOffer);
    _resendLink->setObjectName(QStringLiteral("resendCodeLink"));
    _resendLink->setCursor(Qt::PointingHandCursor);
    _resendLink->setStyleSheet(AuthDialogStyle::linkStyle());
    connect(_resendLink, &QPushButton::clicked, this, &MfaVerificationDialog::resend);
    auto* offerRow = new QHBoxLayout(_resendOffer);
    offerRow->setContentsMargins(0, 0, 0, 0);
    offerRow->setSpacing(0);
    offerRow->addStretch(1);
    offerRow->addWidget(prompt);
    offerRow->addWidget(_resendLink);
    offerRow->addStretch(1);

    auto* layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_countdown);
    layout->addWidget(_resendOffer);
    return area;
}

void MfaVerificationDialog::renderMessage() {
    _message->setText(
        QStringLiteral("A 6-digit verification code was dispatched to %1. It expires in 2 minutes.")
            .arg(_auth.mfaDestination.value()));
}

void MfaVerificationDialog::renderBusy() {
    _verifyButton->setBusy(_auth.isVerifyingMfa.value());
}

void MfaVerificationDialog::renderResend() {
    const bool canResend = _auth.canResendCode.value();
    _countdown->setVisible(!canResend);
    _resendOffer->setVisible(canResend);
    // Example: with resending not yet allowed and a countdown of 45, the countdown row reads
    // "Resend code in 45s" and the offer is hidden.
    _countdownLabel->setText(QStringLiteral("Resend code in %1s").arg(_auth.resendCountdown.value()));
    // The link is disabled while a code request runs, so repeated clicks cannot send more than one
    // request at a time.
    _resendLink->setEnabled(!_auth.isRequestingMfaCode.value());
}

// The code goes off by itself once it is complete, but never while a verification is already running.
void MfaVerificationDialog::onCodeEdited(const QString& text) {
    // The text is trimmed first, so surrounding spaces do not count toward the length.
    if (text.trimmed().size() == codeLength && !_auth.isVerifyingMfa.value()) {
        verify();
    }
}

void MfaVerificationDialog::verify() {
    // The controller closes this dialog and opens the dashboard when the code is accepted.
    [[maybe_unused]] QCoro::Task<bool> verification = _auth.verifyMfa();
}

void MfaVerificationDialog::resend() {
    const QString selected = _auth.selectedMfaChannel.value();
    // A successful resend replaces this dialog with a fresh one.
    [[maybe_unused]] QCoro::Task<bool> request =
        _auth.requestMfaCode(selected.isEmpty() ? QStringLiteral("email") : selected);
}

void MfaVerificationDialog::showEvent(QShowEvent* event) {
    ResponsiveDialogWrapper::showEvent(event);
    // Focus goes to the code field every time the dialog is shown, so typing can begin at once.
    _codeField->setFocus(Qt::PopupFocusReason);
}

void MfaVerificationDialog::closeDialog() {
    if (Navigator* navigator = Platform::current().navigator) {
        navigator->back();
    }
    // The setup token is cleared after the navigation back is asked for, which abandons the second
    // factor.
    _auth.mfaSetupToken.set(std::nullopt);
}
