/*
 * Checks the access token's remaining life on a 10-second timer and, each time, chooses between
 * doing nothing, refreshing silently, warning the user and signing out. Activity is timestamped
 * and persisted in the key-value store, so it survives restarts. It counts as activity when the
 * route changes, when the app comes back to the foreground, when a refresh succeeds, and at
 * start-up when nothing is stored yet. Two flags, _warningShown and _isRefreshing, keep checks,
 * refreshes and the warning dialog from overlapping. The coroutines hold a QPointer to the manager
 * and check it after each await before they touch members.
 */
#include "session_manager.h"

#include <QGuiApplication>
#include <exception>

#include "controllers/navigation_controller.h"
#include "framework/clock.h"
#include "framework/controller_registry.h"
#include "framework/diagnostic_log.h"
#include "framework/key_value_store.h"
#include "framework/navigator.h"
#include "framework/platform.h"
#include "utils/dialog_utils.h"
#include "utils/jwt_utils.h"

using namespace std::chrono_literals;

namespace {

const QString kLastActivityKey = QStringLiteral("session_last_activity");
constexpr auto kCheckPeriod = 10s;
constexpr auto kWarningThreshold = 60s;
constexpr auto kRefreshThreshold = 300s;
constexpr auto kActivityWindow = 300s;
constexpr auto kStayDelay = 100ms;

// All times come from the platform clock, which also drives the check timer.
QDateTime now() {
    return Platform::current().clock->now();
}

bool dialogIsOpen() {
    Navigator* navigator = Platform::current().navigator;
    return navigator && navigator->isDialogOpen();
}

}  // namespace

SessionManager::SessionManager() = default;

SessionManager::~SessionManager() = default;

void SessionManager::onInit() {
    _authController = &ControllerRegistry::instance().find<AuthController>();
    if (qGuiApp) {
        _lifecycleState = qGuiApp->applicationState();
        // Coming back to the foreground counts only after the app has been active once, so the
        // first activation of an app launched in the background does not count as activity.
        _hasBeenActive = _lifecycleState == Qt::ApplicationActive;
        _lifecycleConnection = connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
                                       &SessionManager::didChangeAppLifecycleState);
    }
    _loadLastActivity();
    // Start-up counts as activity only when no earlier time is stored; otherwise a restart would make an
    // idle user look active. Settled before the first check, which may act at once.
    if (!_lastActivity) {
        _recordActivity();
    }
    _startExpiryCheck();
    _trackNavigationChanges();
}

void SessionManager::onClose() {
    disconnect(_lifecycleConnection);
    if (expiryTimer) {
        expiryTimer->stop();
    }
}

void SessionManager::didChangeAppLifecycleState(Qt::ApplicationState state) {
    // Example: Inactive then Active, after an earlier activation, counts as a resume. A repeated
    // Active does not, and the first Active ever seen does not either.
    const bool resumed = state == Qt::ApplicationActive && _hasBeenActive && _lifecycleState != state;
    _lifecycleState = state;
    if (state == Qt::ApplicationActive) {
        _hasBeenActive = true;
    }
    if (resumed) {
        _recordActivity();
    }
}

void SessionManager::_loadLastActivity() {
    if (const std::optional<qint64> stored = Platform::current().keyValueStore->readInt(kLastActivityKey)) {
        // The value is stored as UTC milliseconds since the epoch and converted to local time, to
        // match what now() returns.
        _lastActivity = QDateTime::fromMSecsSinceEpoch(*stored, Qt::UTC).toLocalTime();
    }
}

void SessionManager::_recordActivity() {
    _lastActivity = now();
    _writeLastActivity();
    // Activity while the expiry warning is up dismisses it. The flag is cleared only if a dialog
    // is actually open.
    if (_warningShown && dialogIsOpen()) {
        _warningShown = false;
        DialogUtils::closeSessionExpiryDialog();
    }
}

void SessionManager::_writeLastActivity() {
    Platform::current().keyValueStore->writeInt(kLastActivityKey, _lastActivity->toMSecsSinceEpoch());
}

void SessionManager::_trackNavigationChanges() {
    auto* navigation = ControllerRegistry::instance().tryFind<NavigationController>();
    if (!navigation) {
        return;
    }
    // Only a change to a different route counts as activity; a repeated notification for the same
    // route does not.
    connect(&navigation->activeRoute, &ObservableBase::changed, this, [this, navigation] {
        const QString route = navigation->activeRoute();
        if (route != _lastRoute) {
            _lastRoute = route;
            _recordActivity();
        }
    });
}

void SessionManager::_startExpiryCheck() {
    // Any earlier timer is stopped first, so two checks never run side by side.
    if (expiryTimer) {
        expiryTimer->stop();
    }
    expiryTimer = Platform::current().clock->startTimer(kCheckPeriod, true, [this] { _checkTokenExpiry(); });
    // The first check runs at once instead of waiting for the first tick.
    _checkTokenExpiry();
}

QCoro::Task<> SessionManager::_checkTokenExpiry() {
    QPointer<SessionManager> self(this);
    auto mayAct = [this] {
        return _authController && _authController->isLoggedIn() && !_warningShown && !_isRefreshing;
    };
    if (!mayAct()) {
        co_return;
    }
    const std::optional<QString> token = co_await _authController->getAccessToken();
    // Reading the credential store takes time; what it found is only acted on if nothing changed meanwhile.
    if (!self || !token || !mayAct()) {
        co_return;
    }

    const std::optional<std::chrono::milliseconds> left = JwtUtils::getTimeUntilExpiry(*token);
    // A token whose expiry cannot be read, or that has no time left, is handled as expired.
    if (!left || *left == 0ms) {
        _handleTokenExpired();
    } else if (*left <= kWarningThreshold) {
        if (_wasUserActiveWithin()) {
            DiagnosticLog::write(
                QStringLiteral("✅ [SESSION] User was active recently: auto-refreshing token"));
            _autoRefreshToken();
        } else {
            DiagnosticLog::write(QStringLiteral(
                "⚠️ [SESSION] Token expiring in < 1m and user is inactive: showing warning dialog"));
            _showExpiryWarning(*left);
        }
    } else if (*left <= kRefreshThreshold && _wasUserActiveWithin()) {
        DiagnosticLog::write(
            QStringLiteral("🔄 [SESSION] 5 minutes to expiry & active: auto-refreshing session proactively"));
        _autoRefreshToken();
    }
}

bool SessionManager::_wasUserActiveWithin() const {
    return _lastActivity &&
           _lastActivity->msecsTo(now()) <= std::chrono::milliseconds(kActivityWindow).count();
}

QCoro::Task<> SessionManager::_autoRefreshToken() {
    // This stops a silent refresh from overlapping with _refreshToken or with another silent
    // refresh.
    if (_isRefreshing) {
        co_return;
    }
    QPointer<SessionManager> self(this);
    _isRefreshing = true;
    try {
        // A false result is not reported; the next check decides again. Only exceptions are
        // logged.
        const bool refreshed = co_await _authController->refreshSessionToken();
        if (self && refreshed) {
            _recordActivity();
        }
    } catch (const std::exception& error) {
        DiagnosticLog::write(QStringLiteral("❌ [SESSION] Error auto-refreshing token: %1")
                                 .arg(QString::fromLocal8Bit(error.what())));
    }
    // A manager destroyed during the await has no flags left, so only a living one clears
    // _isRefreshing.
    if (self) {
        _isRefreshing = false;
    }
}

QCoro::Task<> SessionManager::_showExpiryWarning(std::chrono::milliseconds timeLeft) {
    if (_warningShown) {
        co_return;
    }
    QPointer<SessionManager> self(this);
    // _warningAnswered tells the code after the dialog's await whether either button ran.
    _warningShown = true;
    _warningAnswered = false;
    auto signOut = [self] {
        if (self) {
            self->_warningAnswered = true;
            self->_warningShown = false;
            self->_handleLogout();
        }
    };
    auto stay = [self] {
        if (self) {
            self->_warningAnswered = true;
            self->_warningShown = false;
            self->_stayLoggedIn();
        }
    };
    co_await DialogUtils::showSessionExpiryDialog(timeLeft, signOut, stay);
    // Not shown because another dialog was open, or removed by a sign-out from elsewhere: nothing is in
    // progress any more, and the next check decides again.
    if (self && !_warningAnswered) {
        _warningShown = false;
    }
}

QCoro::Task<> SessionManager::_stayLoggedIn() {
    QPointer<SessionManager> self(this);
    co_await Platform::current().clock->delay(kStayDelay);
    if (self) {
        co_await _refreshToken();
    }
}

QCoro::Task<> SessionManager::_refreshToken() {
    if (_isRefreshing) {
        co_return;
    }
    QPointer<SessionManager> self(this);
    _isRefreshing = true;
    auto signOut = [self] {
        if (self) {
            self->_handleLogout();
        }
    };
    // A false result or an exception both lead to an error dialog whose action signs the user out.
    try {
        const bool refreshed = co_await _authController->refreshSessionToken();
        if (!self) {
            co_return;
        }
        if (refreshed) {
            _recordActivity();
        } else {
            DialogUtils::showErrorDialog(
                QStringLiteral("Failed to refresh your session. Please log in again."),
                QStringLiteral("Session Expired"), signOut);
        }
    } catch (const std::exception& error) {
        if (!self) {
            co_return;
        }
        DialogUtils::showErrorDialog(
            QStringLiteral("Failed to refresh session: %1").arg(QString::fromLocal8Bit(error.what())),
            QStringLiteral("Refresh Error"), signOut);
    }
    // Both flags are cleared whatever the outcome, so the next timer check may act again.
    _isRefreshing = false;
    _warningShown = false;
}

void SessionManager::_handleTokenExpired() {
    // _warningShown also serves as the busy flag here. While the logout runs, it blocks further
    // checks and a second logout, and _handleLogout clears it at the end.
    if (_warningShown) {
        return;
    }
    _warningShown = true;
    _handleLogout();
}

QCoro::Task<> SessionManager::_handleLogout() {
    QPointer<SessionManager> self(this);
    QPointer<AuthController> auth = _authController;
    if (!auth) {
        co_return;
    }
    try {
        co_await auth->logout();
    } catch (const std::exception& error) {
        DiagnosticLog::write(
            QStringLiteral("❌ [SESSION] Error during logout: %1").arg(QString::fromLocal8Bit(error.what())));
        // If the normal logout throws, the client-side sign-out is forced so that the local
        // session still ends.
        if (auth) {
            auth->forceClientLogout();
        }
    }
    if (self) {
        _warningShown = false;
    }
}
