#pragma once

#include <qcoro/qcorotask.h>
#include <QDateTime>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <chrono>
#include <memory>
#include <optional>

#include "controllers/auth_controller.h"
#include "framework/clock_timer.h"
#include "framework/controller.h"

// The session watchdog. Every 10 seconds it reads the expiry of the stored access token and, while a user
// is signed in: refreshes the tokens of a user who was active within the last 5 minutes once less than 5
// minutes are left; warns an inactive user once less than a minute is left; signs the user out when the
// token has expired or cannot be read.
//
// Activity is only: start-up when no earlier time is stored, a change of the side bar's active route, the
// application returning to the foreground, and a successful refresh. Typing and pointer movement do not
// count. The last activity is kept under "session_last_activity" in the key-value store (milliseconds since
// 1970-01-01 UTC), so that restarting does not make an idle user count as active.
//
// Built once at start-up, registered permanent and never disposed.
class SessionManager : public Controller {
    Q_OBJECT
public:
    SessionManager();
    ~SessionManager() override;

    void onInit() override;
    // Stops observing the application's lifecycle and the 10-second check.
    void onClose() override;

    // Fed by QGuiApplication::applicationStateChanged. Becoming active again after having been active
    // before (the window was in the background or minimised) counts as activity; the first activation of
    // the run does not, because that is start-up.
    void didChangeAppLifecycleState(Qt::ApplicationState state);

    bool warningShown() const { return _warningShown; }
    bool isRefreshing() const { return _isRefreshing; }
    std::optional<QDateTime> lastActivity() const { return _lastActivity; }
    std::optional<QString> lastRoute() const { return _lastRoute; }

private:
    void _loadLastActivity();
    void _recordActivity();
    void _trackNavigationChanges();
    void _startExpiryCheck();
    QCoro::Task<> _checkTokenExpiry();
    bool _wasUserActiveWithin() const;
    QCoro::Task<> _autoRefreshToken();
    QCoro::Task<> _showExpiryWarning(std::chrono::milliseconds timeLeft);
    QCoro::Task<> _stayLoggedIn();
    QCoro::Task<> _refreshToken();
    void _handleTokenExpired();
    QCoro::Task<> _handleLogout();
    void _writeLastActivity();

    QPointer<AuthController> _authController;
    std::unique_ptr<ClockTimer> expiryTimer;
    bool _warningShown = false;
    bool _isRefreshing = false;
    std::optional<QDateTime> _lastActivity;
    std::optional<QString> _lastRoute;
    // Set when either action of the expiry warning ran, to tell a warning the user answered from one that
    // was never shown or was removed from outside.
    bool _warningAnswered = false;
    std::optional<Qt::ApplicationState> _lifecycleState;
    bool _hasBeenActive = false;
    QMetaObject::Connection _lifecycleConnection;
};
