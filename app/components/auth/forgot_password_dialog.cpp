/*
 * Builds both steps of the password reset once and shows one at a time according to `_codeSent`.
 * The text fields are bound to AuthController fields, so what was typed lives in the controller
 * rather than in the dialog. Each step's button starts a controller coroutine. The controller's
 * `isResettingPassword` flag drives the busy state of both buttons. Success in step 1 switches to
 * step 2; success in step 2 navigates back, which closes the dialog.
 */
#include "forgot_password_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include "auth_dialog_style.h"
#include "components/common/busy_button.h"
#include "components/line_edit_binding.h"
#include "controllers/auth_controller.h"
#include "framework/controller_registry.h"
#include "framework/navigator.h"
#include "framework/platform.h"

namespace {

BusyButton* stepButton(const QString& label, const QString& name, QWidget* parent) {
    // The white progress indicator stands out on the filled brand-coloured background.
    auto* button = new BusyButton(label, Qt::white, parent);
    button->setObjectName(name);
    button->setFixedHeight(48);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(AuthDialogStyle::filledButtonStyle());
    return button;
}

QLineEdit* textField(const QString& name, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setStyleSheet(AuthDialogStyle::fieldStyle());
    return field;
}

}  // namespace

ForgotPasswordDialog::ForgotPasswordDialog(QWidget* parent)
    : ResponsiveDialogWrapper(new QWidget, maxWidth, parent),
      _auth(ControllerRegistry::instance().find<AuthController>()) {
    setObjectName(QStringLiteral("ForgotPasswordDialog"));
    QWidget* content = child();

    QLabel* badge = AuthDialogStyle::badge(LineIcon::Shape::Lock, 44, content);
    badge->setObjectName(QStringLiteral("forgotPasswordBadge"));
    _title = AuthDialogStyle::title(QString(), QStringLiteral("forgotPasswordTitle"), content);
    QPushButton* closeButton =
        AuthDialogStyle::closeButton(QStringLiteral("forgotPasswordCloseButton"), content);
    connect(closeButton, &QPushButton::clicked, this, &ForgotPasswordDialog::closeDialog);
    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    header->addWidget(badge);
    header->addWidget(_title, 1);
    header->addWidget(closeButton, 0, Qt::AlignTop);

    _instruction = AuthDialogStyle::message(QString(), QStringLiteral("forgotPasswordInstruction"), content);
    // Both steps must be built before the tab order below, because it refers to the fields they
    // create.
    _requestStep = buildRequestStep(content);
    _resetStep = buildResetStep(content);

    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(header);
    layout->addSpacing(14);
    layout->addWidget(_instruction);
    layout->addSpacing(22);
    layout->addWidget(_requestStep);
    layout->addWidget(_resetStep);

    // Keyboard order is the order on screen; hidden controls drop out of it by themselves.
    setTabOrder(closeButton, _identifierField);
    setTabOrder(_identifierField, _sendButton);
    setTabOrder(_sendButton, _codeField);
    setTabOrder(_codeField, _newPasswordField);
    setTabOrder(_newPasswordField, _updateButton);

    // Only later changes arrive through the signal, so the initial state is drawn once by hand
    // right after connecting.
    connect(&_auth.isResettingPassword, &ObservableBase::changed, this, &ForgotPasswordDialog::renderBusy);
    renderStep();
    renderBusy();
}

QWidget* ForgotPasswordDialog::buildRequestStep(QWidget* parent) {
    auto* step = new QWidget(parent);
    step->setObjectName(QStringLiteral("requestCodeStep"));
    _identifierField = textField(QStringLiteral("resetIdentifierField"), step);
    _identifierField->setPlaceholderText(QStringLiteral("e.g. jane.doe@example.com or 0712345678"));
    LineEditBinding::bind(_identifierField, _auth.resetIdentifierController);
    _sendButton = stepButton(QStringLiteral("Send Reset Code"), QStringLiteral("sendResetCodeButton"), step);
    // The reset-code request is started and not awaited, so the click handler returns at once.
    connect(_sendButton, &QPushButton::clicked, this,
            [this] { [[maybe_unused]] QCoro::Task<> run = sendResetCode(); });

    auto* layout = new QVBoxLayout(step);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(AuthDialogStyle::fieldLabel(QStringLiteral("Email or Phone Number"),
                                                  QStringLiteral("resetIdentifierLabel"), step));
    layout->addSpacing(8);
    layout->addWidget(_identifierField);
    layout->addSpacing(24);
    layout->addWidget(_sendButton);
    return step;
}

QWidget* ForgotPasswordDialog::buildResetStep(QWidget* parent) {
    auto* step = new QWidget(parent);
    step->setObjectName(QStringLiteral("resetPasswordStep"));
    _codeField = new QLineEdit(step);
    _codeField->setObjectName(QStringLiteral("resetCodeField"));
    AuthDialogStyle::styleCodeField(_codeField);
    LineEditBinding::bind(_codeField, _auth.resetCodeController);
    _newPasswordField = textField(QStringLiteral("newPasswordField"), step);
    _newPasswordField->setEchoMode(QLineEdit::Password);
    _newPasswordField->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData |
                                           Qt::ImhNoPredictiveText);
    LineEditBinding::bind(_newPasswordField, _auth.newPasswordController);
    _updateButton =
        stepButton(QStringLiteral("Update Password"), QStringLiteral("updatePasswordButton"), step);
    connect(_updateButton, &QPushButton::clicked, this,
            [this] { [[maybe_unused]] QCoro::Task<> run = updatePassword(); });

    auto* layout = new QVBoxLayout(step);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(
        AuthDialogStyle::fieldLabel(QStringLiteral("Reset Code"), QStringLiteral("resetCodeLabel"), step));
    layout->addSpacing(8);
    layout->addWidget(_codeField);
    layout->addSpacing(18);
    layout->addWidget(AuthDialogStyle::fieldLabel(QStringLiteral("New Password"),
                                                  QStringLiteral("newPasswordLabel"), step));
    layout->addSpacing(8);
    layout->addWidget(_newPasswordField);
    layout->addSpacing(24);
    layout->addWidget(_updateButton);
    return step;
}

void ForgotPasswordDialog::renderStep() {
    // Both texts depend only on `_codeSent`, so calling this again after a step change redraws
    // everything that differs between the steps.
    _title->setText(_codeSent ? QStringLiteral("Reset Your Password") : QStringLiteral("Forgot Password"));
    _instruction->setText(
        _codeSent
            ? QStringLiteral(
                  "Enter the 6-digit reset code sent to your email/phone and choose your new password.")
            : QStringLiteral(
                  "Enter your registered email address or phone number to receive a verification code."));
    // Exactly one step is visible at any time.
    _requestStep->setVisible(!_codeSent);
    _resetStep->setVisible(_codeSent);
}

void ForgotPasswordDialog::renderBusy() {
    // Both buttons follow the same flag, so neither step can start a request while another is
    // running.
    const bool busy = _auth.isResettingPassword.value();
    _sendButton->setBusy(busy);
    _updateButton->setBusy(busy);
}

// Step 1 succeeds only after the user has closed the "Code Dispatched" notice; the dialog may be gone by
// then (a sign-out replaces every route), so it is checked before it is touched.
QCoro::Task<> ForgotPasswordDialog::sendResetCode() {
    QPointer<ForgotPasswordDialog> self(this);
    const bool sent = co_await _auth.initiateForgotPassword();
    // The guard covers both a destroyed dialog and a refused request; in either case the dialog
    // stays at step 1.
    if (!self || !sent) {
        co_return;
    }
    _codeSent = true;
    renderStep();
    // After the switch the cursor lands in the code field, the first input of step 2.
    _codeField->setFocus(Qt::OtherFocusReason);
}

QCoro::Task<> ForgotPasswordDialog::updatePassword() {
    QPointer<ForgotPasswordDialog> self(this);
    const bool updated = co_await _auth.verifyResetCodeAndUpdatePassword();
    if (!self || !updated) {
        co_return;
    }
    // The dialog closes only on success; after a failure it stays open with the fields as they
    // were.
    closeDialog();
}

void ForgotPasswordDialog::showEvent(QShowEvent* event) {
    ResponsiveDialogWrapper::showEvent(event);
    (_codeSent ? _codeField : _identifierField)->setFocus(Qt::PopupFocusReason);
}

void ForgotPasswordDialog::closeDialog() {
    // Without a navigator nothing happens and the dialog stays open.
    if (Navigator* navigator = Platform::current().navigator) {
        navigator->back();
    }
}
