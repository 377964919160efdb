#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include "utils/dialog_service.h"

// Records what a controller tells the user. Success dialogs stay "open" (their awaiting caller held)
// until the test presses OK, unless `autoConfirmSuccess` is set.
class FakeDialogService : public QObject, public DialogService {
    Q_OBJECT
public:
    struct Shown {
        QString kind;  // "error", "success", "snackbar", "expiry"
        QString message;
        QString title;
    };

    QCoro::Task<> showErrorDialog(const QString& message, const QString& title,
                                  std::function<void()> onPressed) override;
    QCoro::Task<> showSuccessDialog(const QString& message, const QString& title) override;
    void showSuccessSnackBar(const QString& message, const QString& title) override;
    QCoro::Task<> showSessionExpiryDialog(std::chrono::milliseconds timeLeft, std::function<void()> onLogout,
                                          std::function<void()> onStayLoggedIn) override;
    void closeSessionExpiryDialog() override;

    // Completes every success dialog a caller is waiting on.
    void pressOk();

    QList<Shown> shown;
    bool autoConfirmSuccess = true;
    int closeExpiryCalls = 0;
    std::function<void()> lastErrorAction;
    std::function<void()> lastExpiryLogout;
    std::function<void()> lastExpiryStay;
    std::chrono::milliseconds lastExpiryTimeLeft{0};

signals:
    void okPressed();
};
