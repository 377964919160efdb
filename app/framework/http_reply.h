#pragma once

#include <QByteArray>
#include <QString>

// What came back for one HttpRequest: an HTTP answer (status and body), or a failure to get one.
struct HttpReply {
    enum class Failure {
        None,
        TimedOut,
        // The connection itself failed; `failureMessage` is the socket's own description, e.g.
        // "Connection refused" or "Failed host lookup: 'example.invalid'".
        Socket,
        // Anything else (TLS handshake, protocol errors); `failureMessage` describes it.
        Other,
    };

    Failure failure = Failure::None;
    QString failureMessage;
    int status = 0;
    QByteArray body;
    QByteArray contentType;
};
