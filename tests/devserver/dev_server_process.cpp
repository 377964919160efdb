/*
 * Runs the devserver as a child process with its database in a temporary folder, learns its
 * address from the "Listening on" line, and stops it on destruction. Output gathers in buffers
 * shared by start() and both accessors.
 */
#include "dev_server_process.h"

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <utility>

DevServerProcess::DevServerProcess(QStringList extraArguments) : m_arguments(std::move(extraArguments)) {}

DevServerProcess::~DevServerProcess() {
    if (m_process.state() != QProcess::NotRunning) {
        // Terminate is tried first; kill follows if the process still runs after 5 seconds.
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
}

bool DevServerProcess::start() {
    // Port 0 leaves the free port to the server, so the address must be read from its output.
    QStringList arguments{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--data"),
                          m_dir.filePath(QStringLiteral("devserver.db"))};
    arguments += m_arguments;
    m_process.start(QStringLiteral(ROLLVANE_DEVSERVER_BINARY), arguments);
    if (!m_process.waitForStarted(10000))
        return false;
    static const QRegularExpression listening(QStringLiteral("Listening on (http://\\S+)"));
    QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired()) {
        collect();
        const QRegularExpressionMatch match = listening.match(m_out);
        if (match.hasMatch()) {
            m_baseUrl = QUrl(match.captured(1));
            return true;
        }
        if (m_process.state() == QProcess::NotRunning)
            return false;
        m_process.waitForReadyRead(200);
    }
    return false;
}

QString DevServerProcess::standardOutput() {
    collect();
    return m_out;
}

QString DevServerProcess::standardError() {
    collect();
    return m_err;
}

void DevServerProcess::collect() {
    // Appending keeps earlier reads, so a line split across two reads still matches.
    m_out += QString::fromUtf8(m_process.readAllStandardOutput());
    m_err += QString::fromUtf8(m_process.readAllStandardError());
}
