/*
 * Fakes the dialog service: each request is appended to `shown`, and its callbacks and time left
 * are kept so a test can invoke or inspect them. Only showSuccessDialog can suspend; with
 * autoConfirmSuccess off, it waits for okPressed, which pressOk emits.
 */
#include "fake_dialog_service.h"

#include <qcoro/qcorosignal.h>

QCoro::Task<> FakeDialogService::showErrorDialog(const QString& message, const QString& title,
                                                 std::function<void()> onPressed) {
    shown.append({QStringLiteral("error"), message, title});
    lastErrorAction = std::move(onPressed);
    co_return;
}

QCoro::Task<> FakeDialogService::showSuccessDialog(const QString& message, const QString& title) {
    shown.append({QStringLiteral("success"), message, title});
    if (!autoConfirmSuccess) {
        // Every pending success dialog waits on the same signal, so a single pressOk resumes them
        // all.
        co_await qCoro(this, &FakeDialogService::okPressed);
    }
}

void FakeDialogService::showSuccessSnackBar(const QString& message, const QString& title) {
    shown.append({QStringLiteral("snackbar"), message, title});
}

QCoro::Task<> FakeDialogService::showSessionExpiryDialog(std::chrono::milliseconds timeLeft,
                                                         std::function<void()> onLogout,
                                                         std::function<void()> onStayLoggedIn) {
    shown.append({QStringLiteral("expiry"), QString(), QString()});
    lastExpiryTimeLeft = timeLeft;
    lastExpiryLogout = std::move(onLogout);
    lastExpiryStay = std::move(onStayLoggedIn);
    co_return;
}

void FakeDialogService::closeSessionExpiryDialog() {
    ++closeExpiryCalls;
}

void FakeDialogService::pressOk() {
    emit okPressed();
}
