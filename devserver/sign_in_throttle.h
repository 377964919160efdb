#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>

class ServerClock;

// Counts failed sign-ins per account (or per unknown identifier). After too many failures within
// the window, further attempts are refused until the window has passed.
class SignInThrottle {
public:
    static constexpr int kMaxFailures = 5;
    static constexpr int kWindowSeconds = 15 * 60;

    explicit SignInThrottle(ServerClock& clock);

    // Seconds until `key` may try again; 0 when it may try now.
    qint64 secondsBlocked(const QString& key) const;
    void recordFailure(const QString& key);
    void reset(const QString& key);

private:
    struct Entry {
        int failures = 0;
        QDateTime windowStart;
    };
    ServerClock& m_clock;
    QHash<QString, Entry> m_entries;
};
