#pragma once

#include <QJsonArray>
#include <QString>

class ServerClock;

// Where e-mails and text messages "go" on this reference backend: a line on standard output for
// each message and, when enabled, a list that development tools read over HTTP.
class Outbox {
public:
    explicit Outbox(ServerClock& clock);

    void send(const QString& channel, const QString& destination, const QString& username,
              const QString& purpose, const QString& code, const QString& text);
    QJsonArray entries() const { return m_entries; }

private:
    ServerClock& m_clock;
    QJsonArray m_entries;
};
