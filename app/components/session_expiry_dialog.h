#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "dialog_card.h"

class ClockTimer;
class QLabel;
class QPushButton;

// Warns an idle user that the session is about to end and counts the time down once a second on the
// injected clock. "Logout" and the end of the countdown run the sign-out action, "Stay Logged In" the
// stay action; each first stops the countdown and asks to be closed (`closeRequested`). At most one is
// registered at a time: the newest one registers itself, and its disposal clears the registration only
// if it still points to it.
class SessionExpiryDialog : public DialogCard {
    Q_OBJECT
public:
    static constexpr int maxWidth = 440;

    SessionExpiryDialog(std::chrono::milliseconds timeLeft, std::function<void()> onLogout,
                        std::function<void()> onStayLoggedIn, QWidget* parent = nullptr);
    ~SessionExpiryDialog() override;

    static SessionExpiryDialog* registered();
    static void clearRegistration();

    // "45s" below a minute, otherwise "1m 5s"; fractions of a second are dropped.
    static QString _formatTime(std::chrono::milliseconds duration);

    std::chrono::milliseconds timeRemaining() const { return _remaining; }
    bool isCountingDown() const;

    // The dialog was closed from outside: stop counting, run no action.
    void stopCountdown();

signals:
    void closeRequested();

private:
    QPushButton* buildLogoutButton();
    QPushButton* buildStayButton();
    void tick();
    void finish(const std::function<void()>& action);
    void showRemaining();

    std::chrono::milliseconds _remaining;
    std::function<void()> _onLogout;
    std::function<void()> _onStayLoggedIn;
    std::unique_ptr<ClockTimer> _timer;
    QLabel* _message = nullptr;
};
