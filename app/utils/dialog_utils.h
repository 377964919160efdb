#pragma once

#include "dialog_service.h"

// All feedback to the user about an outcome. Message first, then title, in every operation.
class DialogUtils {
public:
    // Finishes when the dialog closes; callers do not wait for it.
    static QCoro::Task<> showErrorDialog(const QString& message, const QString& title,
                                         std::function<void()> onPressed = {});
    // Finishes when the user has pressed "OK"; callers wait for it before their next step.
    static QCoro::Task<> showSuccessDialog(const QString& message, const QString& title);
    static void showSuccessSnackBar(const QString& message, const QString& title);
    // Does nothing while any dialog is open; otherwise finishes when the warning has closed.
    static QCoro::Task<> showSessionExpiryDialog(std::chrono::milliseconds timeLeft,
                                                 std::function<void()> onLogout,
                                                 std::function<void()> onStayLoggedIn);
    static void closeSessionExpiryDialog();
};
