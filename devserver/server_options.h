#pragma once

#include <QHostAddress>
#include <QString>
#include <QStringList>
#include <optional>

// The command line of rollvane_devserver.
struct ServerOptions {
    QHostAddress listenAddress = QHostAddress::LocalHost;
    quint16 port = 8080;
    QString dataFile;
    QString seed;  // "", "demo" or "large"
    QString demoPassword;
    bool devOutbox = false;
    bool devClock = false;
    int accessTtlSeconds = 15 * 60;

    // The options, or none with `error` set when the arguments are not usable.
    static std::optional<ServerOptions> parse(const QStringList& arguments, QString* error);
};
