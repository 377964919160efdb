/*
 * Forwards each DialogUtils call unchanged, moving its callbacks, to the dialogs of
 * Platform::current(). That object is looked up on every call, so whichever platform is current at
 * that moment handles the call.
 */
#include "dialog_utils.h"

#include "framework/platform.h"

QCoro::Task<> DialogUtils::showErrorDialog(const QString& message, const QString& title,
                                           std::function<void()> onPressed) {
    // The task is returned without being awaited, so the caller decides whether to wait for the
    // dialog.
    return Platform::current().dialogs->showErrorDialog(message, title, std::move(onPressed));
}

QCoro::Task<> DialogUtils::showSuccessDialog(const QString& message, const QString& title) {
    return Platform::current().dialogs->showSuccessDialog(message, title);
}

void DialogUtils::showSuccessSnackBar(const QString& message, const QString& title) {
    Platform::current().dialogs->showSuccessSnackBar(message, title);
}

QCoro::Task<> DialogUtils::showSessionExpiryDialog(std::chrono::milliseconds timeLeft,
                                                   std::function<void()> onLogout,
                                                   std::function<void()> onStayLoggedIn) {
    return Platform::current().dialogs->showSessionExpiryDialog(timeLeft, std::move(onLogout),
                                                                std::move(onStayLoggedIn));
}

void DialogUtils::closeSessionExpiryDialog() {
    Platform::current().dialogs->closeSessionExpiryDialog();
}
