/*
 * Declares the dialog operations as pure virtual calls that match DialogUtils one for one, so a
 * test double can record each request and its callbacks instead of opening windows.
 */
#pragma once

#include <qcoro/qcorotask.h>
#include <QString>
#include <chrono>
#include <functional>

// What DialogUtils does, behind an interface so that controller tests can record it instead.
class DialogService {
public:
    // The virtual destructor lets an implementation be deleted through this interface.
    virtual ~DialogService() = default;

    virtual QCoro::Task<> showErrorDialog(const QString& message, const QString& title,
                                          std::function<void()> onPressed) = 0;
    virtual QCoro::Task<> showSuccessDialog(const QString& message, const QString& title) = 0;
    virtual void showSuccessSnackBar(const QString& message, const QString& title) = 0;
    virtual QCoro::Task<> showSessionExpiryDialog(std::chrono::milliseconds timeLeft,
                                                  std::function<void()> onLogout,
                                                  std::function<void()> onStayLoggedIn) = 0;
    virtual void closeSessionExpiryDialog() = 0;
};
