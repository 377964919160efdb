#include "widget_dialog_service.h"

#include "components/animated_error_dialog.h"
#include "components/animated_success_dialog.h"
#include "components/session_expiry_dialog.h"
#include "components/success_snack_bar.h"
#include "framework/platform.h"
#include "framework/widget_navigator.h"

namespace {

std::function<void()> goBack(Navigator* navigator) {
    return [navigator = QPointer<Navigator>(navigator)] {
        if (navigator) {
            navigator->back();
        }
    };
}

}  // namespace

// The title and message are used before the first suspension only, so the caller's temporaries are safe.
QCoro::Task<> WidgetDialogService::showErrorDialog(const QString& message, const QString& title,
                                                   std::function<void()> onPressed) {
    Navigator* navigator = Platform::current().navigator;
    if (!navigator) {
        co_return;
    }
    std::function<void()> action = onPressed ? std::move(onPressed) : goBack(navigator);
    co_await navigator->showDialog(new AnimatedErrorDialog(title, message, okLabel, std::move(action)),
                                   false);
}

QCoro::Task<> WidgetDialogService::showSuccessDialog(const QString& message, const QString& title) {
    Navigator* navigator = Platform::current().navigator;
    if (!navigator) {
        co_return;
    }
    co_await navigator->showDialog(new AnimatedSuccessDialog(title, message, okLabel, goBack(navigator)),
                                   false);
}

void WidgetDialogService::showSuccessSnackBar(const QString& message, const QString& title) {
    auto* navigator = qobject_cast<WidgetNavigator*>(Platform::current().navigator);
    if (!navigator) {
        return;
    }
    QWidget* window = navigator->rootWidget();
    // One notice at a time: a newer one replaces the one still showing.
    for (auto* shown : window->findChildren<SuccessSnackBar*>(Qt::FindDirectChildrenOnly)) {
        shown->hide();
        shown->deleteLater();
    }
    new SuccessSnackBar(message, title, window);
}

QCoro::Task<> WidgetDialogService::showSessionExpiryDialog(std::chrono::milliseconds timeLeft,
                                                           std::function<void()> onLogout,
                                                           std::function<void()> onStayLoggedIn) {
    Navigator* navigator = Platform::current().navigator;
    if (!navigator || navigator->isDialogOpen()) {
        co_return;
    }
    auto* dialog = new SessionExpiryDialog(timeLeft, std::move(onLogout), std::move(onStayLoggedIn));
    QCoro::Task<QVariant> shown = navigator->showDialog(dialog, false);
    const int entryId = navigator->topEntryId();
    _expiryNavigator = navigator;
    _expiryEntryId = entryId;

    // The dialog closes itself only while it is on top; under another dialog it is left to the sign-out
    // that follows, which removes every dialog.
    QObject::connect(dialog, &SessionExpiryDialog::closeRequested, navigator, [navigator, entryId] {
        if (navigator->topEntryId() == entryId) {
            navigator->back();
        }
    });
    // Told at once when the entry leaves the stack, however that happens, so that no tick can run an
    // action for a dialog that is already gone and a later warning can register.
    QObject::connect(navigator, &Navigator::entryRemoved, dialog, [dialog, entryId](int removedId) {
        if (removedId == entryId) {
            dialog->stopCountdown();
            if (SessionExpiryDialog::registered() == dialog) {
                SessionExpiryDialog::clearRegistration();
            }
        }
    });
    co_await std::move(shown);
}

void WidgetDialogService::closeSessionExpiryDialog() {
    SessionExpiryDialog* dialog = SessionExpiryDialog::registered();
    if (!dialog) {
        Navigator* navigator = Platform::current().navigator;
        if (navigator && navigator->isDialogOpen()) {
            navigator->back();
        }
        return;
    }
    SessionExpiryDialog::clearRegistration();
    Navigator* navigator = _expiryNavigator;
    if (!navigator || !navigator->canGoBack()) {
        return;
    }
    if (navigator->topEntryId() == _expiryEntryId) {
        navigator->back();
        return;
    }
    // Another dialog covers the warning. Closing that one instead would leave the warning counting down
    // to a sign-out the user no longer needs, so the warning stops now and closes once it is uncovered.
    dialog->stopCountdown();
    const int entryId = _expiryEntryId;
    QObject::connect(navigator, &Navigator::entryRemoved, dialog, [navigator, entryId] {
        if (navigator->topEntryId() == entryId) {
            navigator->back();
        }
    });
}
