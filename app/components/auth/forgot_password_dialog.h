#pragma once

#include <qcoro/qcorotask.h>

#include "components/common/responsive_dialog_wrapper.h"

class AuthController;
class BusyButton;
class QLabel;
class QLineEdit;

// Resets a forgotten password in two steps: ask for a code for an identifier, then enter the code and the
// new password. The fields and the busy flag live in AuthController; the dialog keeps only which step it
// shows, so every opening starts at step 1.
class ForgotPasswordDialog : public ResponsiveDialogWrapper {
    Q_OBJECT
public:
    static constexpr int maxWidth = 440;

    explicit ForgotPasswordDialog(QWidget* parent = nullptr);

    bool isCodeSent() const { return _codeSent; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildRequestStep(QWidget* parent);
    QWidget* buildResetStep(QWidget* parent);
    void renderStep();
    void renderBusy();
    QCoro::Task<> sendResetCode();
    QCoro::Task<> updatePassword();
    void closeDialog();

    AuthController& _auth;
    bool _codeSent = false;
    QLabel* _title;
    QLabel* _instruction;
    QWidget* _requestStep;
    QWidget* _resetStep;
    QLineEdit* _identifierField;
    QLineEdit* _codeField;
    QLineEdit* _newPasswordField;
    BusyButton* _sendButton;
    BusyButton* _updateButton;
};
