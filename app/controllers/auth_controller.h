#pragma once

#include <qcoro/qcorotask.h>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <memory>
#include <optional>

#include "framework/clock_timer.h"
#include "framework/controller.h"
#include "framework/observable.h"
#include "models/user_model.h"

// Owns who is signed in: sign-in with an optional second factor (a one-time code by SMS or e-mail), the
// session tokens, the restore of a stored session at start-up, sign-out and the two-step password reset.
// Built during start-up and alive for the whole run.
//
// Text fields. Each `...Controller` field is an Observable<QString> holding the text of one editor. A screen
// binds it to its QLineEdit both ways: on QLineEdit::textEdited it calls `set(text)`, and on `changed` it
// calls QLineEdit::setText(value()) when the texts differ (so the controller clearing a field, e.g. the
// password on sign-out, shows at once). The contents survive the screen being rebuilt.
//
// Tokens live only in the protected credential store under "access_token" and "refresh_token". No token,
// password or code is ever written to the diagnostic log.
class AuthController : public Controller {
    Q_OBJECT
public:
    AuthController();
    ~AuthController() override;

    // Observable state, drawn by the sign-in page, the side bar and the authentication dialogs.
    Observable<std::optional<UserModel>> currentUser;
    Observable<bool> isLoggedIn{false};
    Observable<bool> isLoading{false};            // a sign-in request is running
    Observable<bool> isVerifyingMfa{false};       // a code verification is running
    Observable<bool> isRequestingMfaCode{false};  // a code request is running
    Observable<bool> isResettingPassword{false};  // either password-reset step is running
    Observable<std::optional<QString>> mfaSetupToken;
    Observable<QString> maskedEmail;
    Observable<QString> maskedPhone;
    Observable<QString> selectedMfaChannel;  // "sms" or "email" once a code was requested
    Observable<QString> mfaDestination;      // where the last code went, as shown to the user
    Observable<bool> canResendCode{true};
    Observable<int> resendCountdown{0};  // seconds, 60 down to 1 while a resend must wait
    Observable<std::optional<QString>> resetToken;

    // Editor texts (see the binding rule above).
    Observable<QString> identifierController;       // sign-in: e-mail, user name or phone number
    Observable<QString> passwordController;         // sign-in: password
    Observable<QString> mfaCodeController;          // verification dialog: the one-time code
    Observable<QString> resetIdentifierController;  // forgot password, step 1
    Observable<QString> resetCodeController;        // forgot password, step 2
    Observable<QString> newPasswordController;      // forgot password, step 2

    // Starts restoring a stored session without waiting for it.
    void onInit() override;
    void onClose() override;

    // True when the sign-in went on, to the dashboard or to the second factor.
    QCoro::Task<bool> login();
    // True when a code was sent; `channel` is "sms" or "email". Refused silently while a resend must wait
    // or no second factor is pending.
    QCoro::Task<bool> requestMfaCode(QString channel);
    // True when the code was accepted and the user is signed in.
    QCoro::Task<bool> verifyMfa();
    // Desktop systems have no SMS code reader: this only records that in the diagnostic log.
    void listenForSmsCode();
    // Where a platform SMS reader hands over a received code: it fills the code field and submits it when
    // it is exactly six characters and no verification is running.
    void handleSmsCode(const QString& code);
    void startResendTimer();
    QCoro::Task<> checkExistingAuth();
    // Cooperative sign-out: tells the backend, then always signs out locally and opens "/login".
    QCoro::Task<> logout();
    // Local sign-out without the backend.
    void forceClientLogout();
    // True while a `logout` is under way. The backend client starts no further sign-out for the 401
    // answers that arrive meanwhile (among them the answer to the sign-out request itself).
    bool isSigningOut() const { return _signOutsRunning > 0; }
    // True when new tokens were stored. Never shows anything.
    QCoro::Task<bool> refreshSessionToken();
    QCoro::Task<std::optional<QString>> getAccessToken();
    QCoro::Task<std::optional<QString>> getRefreshToken();
    // Password reset, step 1: true when a reset code was sent and the user closed the notice.
    QCoro::Task<bool> initiateForgotPassword();
    // Password reset, step 2: true when the password was changed and the user closed the notice.
    QCoro::Task<bool> verifyResetCodeAndUpdatePassword();

private:
    // Stores the tokens of a sign-in answer, sets the user and opens "/dashboard". False, with nothing
    // stored, when the answer carries no readable user.
    QCoro::Task<bool> _handleSuccessfulAuth(QJsonValue data);
    QCoro::Task<> _storeTokens(QJsonObject data);
    void _clearLocalSession();
    void _onResendTick();

    std::unique_ptr<ClockTimer> resendTimer;
    // Moves on at every sign-in and sign-out, so that an answer that arrives after the session it was
    // asked for has ended (a restore or a refresh) is dropped instead of bringing that session back.
    quint64 _sessionGeneration = 0;
    int _signOutsRunning = 0;
};
