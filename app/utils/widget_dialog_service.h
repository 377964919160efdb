#pragma once

#include <QPointer>

#include "dialog_service.h"
#include "framework/navigator.h"

// The dialogs of the running application, shown as in-window overlays on the current navigator.
class WidgetDialogService : public DialogService {
public:
    static inline const QString okLabel = QStringLiteral("OK");

    QCoro::Task<> showErrorDialog(const QString& message, const QString& title,
                                  std::function<void()> onPressed) override;
    QCoro::Task<> showSuccessDialog(const QString& message, const QString& title) override;
    void showSuccessSnackBar(const QString& message, const QString& title) override;
    QCoro::Task<> showSessionExpiryDialog(std::chrono::milliseconds timeLeft, std::function<void()> onLogout,
                                          std::function<void()> onStayLoggedIn) override;
    void closeSessionExpiryDialog() override;

private:
    // Where the registered expiry dialog lives: its navigator and its entry on that navigator's stack.
    QPointer<Navigator> _expiryNavigator;
    int _expiryEntryId = -1;
};
