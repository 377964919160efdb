/*
 * Carries out the authentication flows of AuthController as QCoro coroutines that call the backend
 * through ApiService, keep tokens in the platform credential store and move the app with the
 * platform navigator. Each coroutine holds a QPointer to itself and returns early when the
 * controller is gone after an await, while BusyScope raises the matching busy flag for the length
 * of a request. Sign-in runs login, then optionally requestMfaCode and verifyMfa, then
 * _handleSuccessfulAuth; the password reset runs initiateForgotPassword, then
 * verifyResetCodeAndUpdatePassword, which needs the resetToken stored by the first step.
 */
#include "auth_controller.h"

#include <QPointer>

#include "framework/clock.h"
#include "framework/credential_store.h"
#include "framework/diagnostic_log.h"
#include "framework/navigator.h"
#include "framework/platform.h"
#include "routes/routes.h"
#include "services/api_service.h"
#include "utils/dialog_utils.h"
#include "utils/phone_validator.h"

namespace {

const QString kAccessTokenKey = QStringLiteral("access_token");
const QString kRefreshTokenKey = QStringLiteral("refresh_token");
const QString kValidationError = QStringLiteral("Validation Error");
const QString kInvalidPhone = QStringLiteral("Invalid Phone Number");
constexpr int kResendWaitSeconds = 60;

// Sets a busy flag for the lifetime of one operation and clears it on every way out, unless the
// controller is gone by then.
class BusyScope {
public:
    // The flag is raised only when the scope is built, so a flow that returns during validation
    // never shows as busy.
    BusyScope(QObject* owner, Observable<bool>& flag) : _owner(owner), _flag(flag) { _flag.set(true); }
    // The flag belongs to the owner; the QPointer becomes null when the owner is destroyed, so a
    // scope left in a suspended coroutine writes nothing then.
    ~BusyScope() {
        if (_owner) {
            _flag.set(false);
        }
    }
    // Not copyable, so each flag is cleared by one scope only.
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    QPointer<QObject> _owner;
    Observable<bool>& _flag;
};

// Only a JSON string counts; a missing key, null or a number yields nullopt, so such values are
// never stored as tokens.
std::optional<QString> textOrNone(const QJsonValue& value) {
    return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
}

void showError(const QString& message, const QString& title) {
    DialogUtils::showErrorDialog(message, title);
}

// Refuses an all-digit identifier that is not a valid local phone number; anything else passes unchecked.
bool identifierPassesPhoneRule(const QString& identifier) {
    // An identifier with any non-digit passes unchecked; an all-digit one is refused when
    // validateLocalPhone returns a message, which is then shown.
    if (!PhoneValidator::isNumericOnly(identifier)) {
        return true;
    }
    if (const auto message = PhoneValidator::validateLocalPhone(identifier)) {
        showError(*message, kInvalidPhone);
        return false;
    }
    return true;
}

// Null when the platform has no navigator; each helper below then does nothing.
Navigator* navigator() {
    return Platform::current().navigator;
}

void closeTopDialog() {
    // Goes back only when a dialog is on top, so no page is popped instead.
    if (Navigator* nav = navigator(); nav && nav->isDialogOpen()) {
        nav->back();
    }
}

void openDialog(const QString& name) {
    if (Navigator* nav = navigator()) {
        // Finishes when the dialog closes; nothing here waits for that.
        nav->showNamedDialog(name, false);
    }
}

void replaceAllRoutesWith(const QString& route) {
    if (Navigator* nav = navigator()) {
        nav->offAllNamed(route);
    }
}

}  // namespace

AuthController::AuthController() = default;

AuthController::~AuthController() = default;

void AuthController::onInit() {
    checkExistingAuth();
}

void AuthController::onClose() {
    // Stopping the countdown keeps its callback from running after the controller has closed.
    if (resendTimer) {
        resendTimer->stop();
    }
}

QCoro::Task<bool> AuthController::login() {
    // Checked after each await, since the controller may be destroyed while a request is
    // outstanding.
    QPointer<AuthController> self(this);
    const QString identifier = identifierController().trimmed();
    const QString password = passwordController().trimmed();
    // Validation comes before the BusyScope, so isLoading is never raised for a refused input.
    if (identifier.isEmpty() || password.isEmpty()) {
        showError(QStringLiteral("Please enter your email, username, or phone number, and your password."),
                  kValidationError);
        co_return false;
    }
    if (!identifierPassesPhoneRule(identifier)) {
        co_return false;
    }

    // isLoading stays true until the coroutine ends, including while _handleSuccessfulAuth runs.
    BusyScope busy(this, isLoading);
    const ApiResponse response = co_await ApiService::login(identifier, password);
    if (!self) {
        co_return false;
    }
    if (!response.success) {
        showError(response.message, QStringLiteral("Login Failed"));
        co_return false;
    }
    const QJsonObject data = response.data.toObject();
    // Only a literal true counts; a missing key or the string "true" goes on as a plain sign-in.
    if (data.value(QLatin1String("mfaRequired")) == QJsonValue(true)) {
        // The setup token is what requestMfaCode and verifyMfa later send; the masked addresses
        // feed mfaDestination.
        mfaSetupToken.set(textOrNone(data.value(QLatin1String("mfaSetupToken"))));
        maskedEmail.set(data.value(QLatin1String("maskedEmail")).toString());
        maskedPhone.set(data.value(QLatin1String("maskedPhone")).toString());
        openDialog(QStringLiteral("MfaChannelSelectionDialog"));
        // True although nobody is signed in yet: the flow goes on in the channel dialog.
        co_return true;
    }
    co_return co_await _handleSuccessfulAuth(response.data);
}

QCoro::Task<bool> AuthController::requestMfaCode(QString channel) {
    QPointer<AuthController> self(this);
    // Checked before the busy flag is raised, so a refused call leaves isRequestingMfaCode
    // untouched.
    if (!mfaSetupToken().has_value() || !canResendCode()) {
        co_return false;
    }

    BusyScope busy(this, isRequestingMfaCode);
    // Recorded before the request, so it names the chosen channel even when the request fails.
    selectedMfaChannel.set(channel);
    const ApiResponse response = co_await ApiService::requestMfaCode(channel, *mfaSetupToken());
    if (!self) {
        co_return false;
    }
    if (!response.success) {
        showError(response.message, QStringLiteral("Request Failed"));
        co_return false;
    }

    const bool bySms = channel == QLatin1String("sms");
    if (bySms) {
        // Falls back to a generic phrase when the sign-in answer had no masked phone.
        mfaDestination.set(maskedPhone().isEmpty() ? QStringLiteral("your phone") : maskedPhone());
    } else {
        mfaDestination.set(maskedEmail().isEmpty() ? QStringLiteral("your email") : maskedEmail());
    }
    // The channel dialog, or the verification dialog itself when the code is being resent.
    closeTopDialog();
    // Every successful send restarts the 60-second wait, a resend included.
    startResendTimer();
    openDialog(QStringLiteral("MfaVerificationDialog"));
    if (bySms) {
        listenForSmsCode();
    }
    co_return true;
}

QCoro::Task<bool> AuthController::verifyMfa() {
    QPointer<AuthController> self(this);
    const QString code = mfaCodeController().trimmed();
    // A missing setup token gets the same message as an empty code.
    if (code.isEmpty() || !mfaSetupToken().has_value()) {
        showError(QStringLiteral("Please enter the 6-digit verification code."), kValidationError);
        co_return false;
    }

    BusyScope busy(this, isVerifyingMfa);
    const ApiResponse response = co_await ApiService::verifyMfa(code, *mfaSetupToken());
    if (!self) {
        co_return false;
    }
    if (!response.success) {
        showError(response.message, QStringLiteral("Verification Failed"));
        co_return false;
    }

    // The verification dialog is closed before the user is set and the dashboard is opened.
    closeTopDialog();
    const bool signedIn = co_await _handleSuccessfulAuth(response.data);
    if (!self || !signedIn) {
        co_return false;
    }
    // Cleared only after a successful sign-in, so a failed attempt keeps the typed code and the
    // token for a retry.
    mfaCodeController.set(QString());
    mfaSetupToken.set(std::nullopt);
    // The wait belongs to this second factor only; the next sign-in in this run may ask for a code at once.
    if (resendTimer) {
        resendTimer->stop();
    }
    resendCountdown.set(0);
    canResendCode.set(true);
    co_return true;
}

void AuthController::listenForSmsCode() {
    DiagnosticLog::write(
        QStringLiteral("SMS code reader unavailable: this platform has none; the code must be typed in."));
}

void AuthController::handleSmsCode(const QString& code) {
    const QString trimmed = code.trimmed();
    mfaCodeController.set(trimmed);
    // Example: " 123456 " trims to six characters and is submitted, while "12345" only fills the
    // field; the isVerifyingMfa check stops a second submission while one is running.
    if (!isVerifyingMfa() && trimmed.size() == 6) {
        verifyMfa();
    }
}

void AuthController::startResendTimer() {
    if (resendTimer) {
        resendTimer->stop();
    }
    canResendCode.set(false);
    resendCountdown.set(kResendWaitSeconds);
    resendTimer =
        Platform::current().clock->startTimer(std::chrono::seconds(1), true, [this] { _onResendTick(); });
}

void AuthController::_onResendTick() {
    // Example: at 2 a tick sets 1; the next tick sees 1, ends the wait and sets 0, so the count
    // runs from 60 down to 1 over 60 ticks before a resend is allowed.
    if (resendCountdown() >= 2) {
        resendCountdown.set(resendCountdown() - 1);
        return;
    }
    // Stopped, not destroyed: this runs inside the timer's own callback.
    resendTimer->stop();
    resendCountdown.set(0);
    canResendCode.set(true);
}

QCoro::Task<> AuthController::checkExistingAuth() {
    QPointer<AuthController> self(this);
    // Read before the first await, so it records the session that was current when the restore
    // began.
    const quint64 generation = _sessionGeneration;
    const std::optional<QString> token = co_await getAccessToken();
    // No stored token, or an empty one, means there is nothing to restore and the current page
    // stays.
    if (!self || !token) {
        co_return;
    }
    const ApiResponse response = co_await ApiService::getProfile();
    // A sign-in or sign-out in the meantime has settled who is signed in; this answer is stale.
    if (!self || generation != _sessionGeneration) {
        co_return;
    }
    // A failed or empty answer, or a user that UserModel cannot read, leaves the app signed out
    // without showing anything.
    if (!response.success || response.data.isUndefined() || response.data.isNull()) {
        co_return;
    }
    const std::optional<UserModel> user = UserModel::fromJson(response.data);
    if (!user) {
        co_return;
    }
    currentUser.set(*user);
    isLoggedIn.set(true);

    Navigator* nav = navigator();
    const QString route = nav ? nav->currentRoute() : QString();
    // Moves on only from the empty, sign-in or root route, so a user already on another page is
    // not sent back to the dashboard.
    if (route.isEmpty() || route == Routes::login || route == QLatin1String("/")) {
        replaceAllRoutesWith(Routes::dashboard);
    }
}

QCoro::Task<> AuthController::logout() {
    QPointer<AuthController> self(this);
    // Counted before the first await, so isSigningOut is already true when the backend's answer
    // comes in.
    ++_signOutsRunning;
    DialogUtils::closeSessionExpiryDialog();
    // The backend's answer does not matter: the local sign-out happens whatever it says.
    co_await ApiService::logout();
    if (!self) {
        co_return;
    }
    CredentialStore* store = Platform::current().credentialStore;
    // Both tokens are gone before the local session is cleared.
    co_await store->remove(kAccessTokenKey);
    co_await store->remove(kRefreshTokenKey);
    if (!self) {
        co_return;
    }
    // This also moves the session generation on, so a restore or refresh still waiting drops its
    // answer.
    _clearLocalSession();
    --_signOutsRunning;
    replaceAllRoutesWith(Routes::login);
}

void AuthController::forceClientLogout() {
    // Ends in the same state as logout but without the backend; the expiry dialog is closed after
    // the session is cleared.
    CredentialStore* store = Platform::current().credentialStore;
    store->remove(kAccessTokenKey);
    store->remove(kRefreshTokenKey);
    _clearLocalSession();
    DialogUtils::closeSessionExpiryDialog();
    replaceAllRoutesWith(Routes::login);
}

QCoro::Task<bool> AuthController::refreshSessionToken() {
    QPointer<AuthController> self(this);
    // Captured before any await, so a sign-in or sign-out during the refresh makes its answer
    // stale.
    const quint64 generation = _sessionGeneration;
    const std::optional<QString> refreshToken = co_await getRefreshToken();
    if (!self || !refreshToken) {
        co_return false;
    }
    const ApiResponse response = co_await ApiService::refreshToken(*refreshToken);
    // Tokens that arrive after their session was signed out must not be stored: they would bring it back.
    if (!self || generation != _sessionGeneration) {
        co_return false;
    }
    // Anything but a successful answer holding a JSON object counts as a failed refresh, with
    // nothing stored.
    if (!response.success || !response.data.isObject()) {
        co_return false;
    }
    const QJsonObject data = response.data.toObject();
    co_await _storeTokens(data);
    if (!self) {
        co_return false;
    }
    // The user is replaced only when the answer holds one that UserModel can read; otherwise the
    // current user stays.
    if (data.contains(QLatin1String("user"))) {
        if (const auto user = UserModel::fromJson(data.value(QLatin1String("user")))) {
            currentUser.set(*user);
        }
    }
    co_return true;
}

QCoro::Task<std::optional<QString>> AuthController::getAccessToken() {
    std::optional<QString> token = co_await Platform::current().credentialStore->read(kAccessTokenKey);
    // An empty stored string counts as no token, so callers need only check for nullopt.
    co_return token && !token->isEmpty() ? token : std::nullopt;
}

QCoro::Task<std::optional<QString>> AuthController::getRefreshToken() {
    std::optional<QString> token = co_await Platform::current().credentialStore->read(kRefreshTokenKey);
    co_return token && !token->isEmpty() ? token : std::nullopt;
}

QCoro::Task<bool> AuthController::initiateForgotPassword() {
    QPointer<AuthController> self(this);
    const QString identifier = resetIdentifierController().trimmed();
    if (identifier.isEmpty()) {
        showError(QStringLiteral("Please enter your registered email, username, or phone number."),
                  kValidationError);
        co_return false;
    }
    if (!identifierPassesPhoneRule(identifier)) {
        co_return false;
    }

    BusyScope busy(this, isResettingPassword);
    const ApiResponse response = co_await ApiService::forgotPassword(identifier);
    if (!self) {
        co_return false;
    }
    if (!response.success) {
        showError(response.message, QStringLiteral("Request Failed"));
        co_return false;
    }
    // Kept for step two; an answer without a string resetToken clears it, and step two then
    // refuses to run.
    resetToken.set(textOrNone(response.data.toObject().value(QLatin1String("resetToken"))));
    // Waits for the user to close the notice; the result then reports whether the controller still
    // exists.
    co_await DialogUtils::showSuccessDialog(response.message, QStringLiteral("Code Dispatched"));
    co_return bool(self);
}

QCoro::Task<bool> AuthController::verifyResetCodeAndUpdatePassword() {
    QPointer<AuthController> self(this);
    const QString code = resetCodeController().trimmed();
    const QString newPassword = newPasswordController().trimmed();
    if (!resetToken().has_value() || code.isEmpty() || newPassword.isEmpty()) {
        showError(QStringLiteral("Please provide both the reset code and your new password."),
                  kValidationError);
        co_return false;
    }

    BusyScope busy(this, isResettingPassword);
    const ApiResponse response = co_await ApiService::resetPassword(code, newPassword, *resetToken());
    if (!self) {
        co_return false;
    }
    if (!response.success) {
        showError(response.message, QStringLiteral("Reset Failed"));
        co_return false;
    }
    co_await DialogUtils::showSuccessDialog(response.message, QStringLiteral("Password Updated"));
    if (!self) {
        co_return false;
    }
    // Cleared only after the user closes the success notice; a new reset then has to start again
    // with step one.
    resetToken.set(std::nullopt);
    resetIdentifierController.set(QString());
    resetCodeController.set(QString());
    newPasswordController.set(QString());
    co_return true;
}

QCoro::Task<bool> AuthController::_handleSuccessfulAuth(QJsonValue data) {
    QPointer<AuthController> self(this);
    QString reason;
    // reason receives fromJson's explanation and is put into the error text shown to the user.
    const std::optional<UserModel> user =
        UserModel::fromJson(data.toObject().value(QLatin1String("user")), &reason);
    if (!data.isObject() || !user) {
        showError(QStringLiteral("The server's sign-in answer could not be read: %1").arg(reason),
                  QStringLiteral("Error"));
        co_return false;
    }
    // Tokens are written before the generation moves and before the user is set.
    co_await _storeTokens(data.toObject());
    if (!self) {
        co_return false;
    }
    // Moved on after storing, so a restore or refresh begun before this sign-in discards its
    // answer.
    ++_sessionGeneration;
    currentUser.set(*user);
    isLoggedIn.set(true);
    replaceAllRoutesWith(Routes::dashboard);
    co_return true;
}

QCoro::Task<> AuthController::_storeTokens(QJsonObject data) {
    CredentialStore* store = Platform::current().credentialStore;
    // Each token is written only when present as a string; an answer without a refresh token keeps
    // the stored one.
    if (const auto accessToken = textOrNone(data.value(QLatin1String("accessToken")))) {
        co_await store->write(kAccessTokenKey, *accessToken);
    }
    if (const auto refreshToken = textOrNone(data.value(QLatin1String("refreshToken")))) {
        co_await store->write(kRefreshTokenKey, *refreshToken);
    }
}

void AuthController::_clearLocalSession() {
    // Moved on first, so any restore or refresh still running is stale before the user is cleared;
    // only the password field is emptied, and the identifier stays.
    ++_sessionGeneration;
    currentUser.set(std::nullopt);
    isLoggedIn.set(false);
    passwordController.set(QString());
}
