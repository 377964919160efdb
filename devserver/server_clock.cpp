/*
 * Reports the current UTC time shifted by a running offset that only advance() changes.
 */
#include "server_clock.h"

QDateTime ServerClock::now() const {
    return QDateTime::currentDateTimeUtc().addSecs(m_offsetSeconds);
}

void ServerClock::advance(qint64 seconds) {
    // A negative `seconds` moves the clock back.
    m_offsetSeconds += seconds;
}
