/*
 * Keeps every sent message in memory and echoes each one to standard output. The list only grows
 * for the life of the process and is read by the dev outbox route.
 */
#include "outbox.h"

#include "server_clock.h"

#include <QJsonObject>
#include <QTextStream>

Outbox::Outbox(ServerClock& clock) : m_clock(clock) {}

void Outbox::send(const QString& channel, const QString& destination, const QString& username,
                  const QString& purpose, const QString& code, const QString& text) {
    // Ids are derived from the list size and count from 1 in send order. sentAt comes from the
    // server clock, so it reflects any dev clock advance.
    m_entries.append(QJsonObject{{QStringLiteral("id"), m_entries.size() + 1},
                                 {QStringLiteral("channel"), channel},
                                 {QStringLiteral("to"), destination},
                                 {QStringLiteral("username"), username},
                                 {QStringLiteral("purpose"), purpose},
                                 {QStringLiteral("code"), code},
                                 {QStringLiteral("text"), text},
                                 {QStringLiteral("sentAt"), m_clock.now().toString(Qt::ISODate)}});
    QTextStream out(stdout);
    out << "[outbox] " << channel << " to " << destination << " (" << username << "): " << text << Qt::endl;
}
