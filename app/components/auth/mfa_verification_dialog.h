#pragma once

#include "components/common/responsive_dialog_wrapper.h"

class AuthController;
class BusyButton;
class QLabel;
class QLineEdit;
class QPushButton;

// The second step of the second factor: the 6-digit code. Reaching six characters submits it at once;
// "Verify & Proceed" does the same by hand. A new code may be asked for when the countdown has run out.
// Closing it abandons the second factor.
class MfaVerificationDialog : public ResponsiveDialogWrapper {
    Q_OBJECT
public:
    static inline const QString name = QStringLiteral("MfaVerificationDialog");
    static constexpr int maxWidth = 440;
    static constexpr int codeLength = 6;

    explicit MfaVerificationDialog(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildResendArea(QWidget* parent);
    void renderMessage();
    void renderBusy();
    void renderResend();
    void onCodeEdited(const QString& text);
    void verify();
    void resend();
    void closeDialog();

    AuthController& _auth;
    QLabel* _message;
    QLineEdit* _codeField;
    BusyButton* _verifyButton;
    QWidget* _countdown;
    QLabel* _countdownLabel;
    QWidget* _resendOffer;
    QPushButton* _resendLink;
};
