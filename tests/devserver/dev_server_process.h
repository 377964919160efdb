#pragma once

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

// The real rollvane_devserver, started on a free loopback port with a fresh data file.
class DevServerProcess {
public:
    explicit DevServerProcess(QStringList extraArguments);
    ~DevServerProcess();

    // Starts the program and waits for its "Listening on" line; false when it did not come up.
    bool start();
    QUrl baseUrl() const { return m_baseUrl; }
    // Everything the program has written so far.
    QString standardOutput();
    QString standardError();

private:
    void collect();

    QStringList m_arguments;
    QTemporaryDir m_dir;
    QProcess m_process;
    QUrl m_baseUrl;
    QString m_out;
    QString m_err;
};
