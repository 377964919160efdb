#pragma once

#include <QDateTime>

// The server's notion of "now". Expiry checks read it instead of the system clock so that tests
// can move time forward (through the dev-only clock endpoint) instead of sleeping.
class ServerClock {
public:
    QDateTime now() const;
    void advance(qint64 seconds);

private:
    qint64 m_offsetSeconds = 0;
};
