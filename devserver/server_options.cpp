/*
 * Reads the server's command line with QCommandLineParser and checks each value in turn. It
 * returns filled ServerOptions, or std::nullopt with a message written through `error`. The caller
 * must pass a non-null `error`, because every failure path, and the help request, writes through
 * it.
 */
#include "server_options.h"

#include <QCommandLineParser>

std::optional<ServerOptions> ServerOptions::parse(const QStringList& arguments, QString* error) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Rollvane reference backend (plain HTTP, SQLite)."));
    parser.addHelpOption();
    const QCommandLineOption listen(QStringLiteral("listen"),
                                    QStringLiteral("Address to listen on (default 127.0.0.1)."),
                                    QStringLiteral("address"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption port(QStringLiteral("port"),
                                  QStringLiteral("Port; 0 picks a free one (default 8080)."),
                                  QStringLiteral("port"), QStringLiteral("8080"));
    const QCommandLineOption data(QStringLiteral("data"), QStringLiteral("SQLite database file (required)."),
                                  QStringLiteral("file"));
    const QCommandLineOption seed(QStringLiteral("seed"),
                                  QStringLiteral("Fill an empty database: demo or large."),
                                  QStringLiteral("kind"));
    const QCommandLineOption demoPassword(
        QStringLiteral("demo-password"),
        QStringLiteral("Password of the seeded accounts (default: random, printed once)."),
        QStringLiteral("password"));
    // The two dev options take no value; they count only as present or absent.
    const QCommandLineOption devOutbox(
        QStringLiteral("dev-outbox"),
        QStringLiteral("Serve sent codes at GET /dev/outbox (loopback callers only)."));
    const QCommandLineOption devClock(
        QStringLiteral("dev-clock"),
        QStringLiteral("Allow POST /dev/clock/advance to move server time (tests only)."));
    const QCommandLineOption accessTtl(QStringLiteral("access-ttl"),
                                       QStringLiteral("Access token lifetime in seconds (default 900)."),
                                       QStringLiteral("seconds"), QStringLiteral("900"));
    parser.addOptions({listen, port, data, seed, demoPassword, devOutbox, devClock, accessTtl});
    // Unknown options or a missing value end parsing here, with the parser's own message.
    if (!parser.parse(arguments)) {
        *error = parser.errorText();
        return std::nullopt;
    }
    // Help also comes back as std::nullopt, with the help text in `error`. The server therefore
    // does not start, and the caller only has to print the message.
    if (parser.isSet(QStringLiteral("help"))) {
        *error = parser.helpText();
        return std::nullopt;
    }

    ServerOptions options;
    // setAddress accepts only literal IPv4 or IPv6 addresses, so a host name such as "localhost"
    // is refused.
    if (!options.listenAddress.setAddress(parser.value(listen))) {
        *error = QStringLiteral("--listen needs an IP address, not \"%1\"").arg(parser.value(listen));
        return std::nullopt;
    }
    bool ok = false;
    // toUInt fails on signs and non-digits, so "-1" and "80a" are refused. 0 is accepted and means
    // "pick a free port".
    const uint portValue = parser.value(port).toUInt(&ok);
    if (!ok || portValue > 65535) {
        *error = QStringLiteral("--port needs a number from 0 to 65535");
        return std::nullopt;
    }
    options.port = static_cast<quint16>(portValue);
    options.dataFile = parser.value(data);
    // --data has no default, so leaving it out always ends here once the address and port have
    // passed.
    if (options.dataFile.isEmpty()) {
        *error = QStringLiteral("--data FILE is required");
        return std::nullopt;
    }
    options.seed = parser.value(seed);
    // An omitted --seed leaves an empty string, which means no seeding.
    if (!options.seed.isEmpty() && options.seed != QLatin1String("demo") &&
        options.seed != QLatin1String("large")) {
        *error = QStringLiteral("--seed takes demo or large");
        return std::nullopt;
    }
    // The demo password is stored as given; an empty value is not checked here.
    options.demoPassword = parser.value(demoPassword);
    options.devOutbox = parser.isSet(devOutbox);
    options.devClock = parser.isSet(devClock);
    // `ok` is reused from the port check. "0", "-5" and non-numbers are all refused, so the
    // lifetime is at least one second.
    options.accessTtlSeconds = parser.value(accessTtl).toInt(&ok);
    if (!ok || options.accessTtlSeconds < 1) {
        *error = QStringLiteral("--access-ttl needs a number of seconds of at least 1");
        return std::nullopt;
    }
    return options;
}
