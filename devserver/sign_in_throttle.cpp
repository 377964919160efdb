/*
 * Keeps a per-key failure count with a fixed window. The window starts at the first failure and
 * counts time from ServerClock. recordFailure() opens or renews the window, secondsBlocked()
 * reports how long the key must wait, and reset() forgets the key.
 */
#include "sign_in_throttle.h"

#include "server_clock.h"

SignInThrottle::SignInThrottle(ServerClock& clock) : m_clock(clock) {}

qint64 SignInThrottle::secondsBlocked(const QString& key) const {
    const auto it = m_entries.constFind(key);
    // Fewer than kMaxFailures failures never block, whatever the timing.
    if (it == m_entries.constEnd() || it->failures < kMaxFailures)
        return 0;
    // The block lasts until the window ends, not for a fixed time after the last failure. With a
    // first failure at 10:00 and the fifth failure before 10:15, a check at 10:05 returns 600.
    const qint64 left = m_clock.now().secsTo(it->windowStart.addSecs(kWindowSeconds));
    return left > 0 ? left : 0;
}

void SignInThrottle::recordFailure(const QString& key) {
    const QDateTime now = m_clock.now();
    Entry& entry = m_entries[key];
    // A new key, or a window older than 900 seconds, starts over at the current failure. Failures
    // made while blocked still count, but they do not move the window start.
    if (!entry.windowStart.isValid() || entry.windowStart.secsTo(now) >= kWindowSeconds) {
        entry.failures = 0;
        entry.windowStart = now;
    }
    ++entry.failures;
}

void SignInThrottle::reset(const QString& key) {
    m_entries.remove(key);
}
