#pragma once

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <chrono>

#include "http_transport.h"

// HttpTransport on QNetworkAccessManager. No time-out of its own and no redirects followed: a 3xx is
// an answer like any other.
class NetworkHttpTransport : public HttpTransport {
public:
    NetworkHttpTransport();

    QCoro::Task<HttpReply> send(HttpRequest request) override;

    // Gives up on a transfer that stays silent this long. The product never sets one; tests use it to
    // reach the time-out path without waiting.
    void setTransferTimeout(std::chrono::milliseconds timeout);

    // The failure that a reply without an HTTP answer stands for. Socket failures are described in the
    // operating system's usual words ("Connection refused", "Network is unreachable", "No route to host",
    // "Failed host lookup: '<host>'"); TLS failures always mention the handshake.
    static HttpReply failureFor(QNetworkReply::NetworkError error, const QString& errorString,
                                const QString& host, bool transferTimeoutSet);

private:
    QNetworkAccessManager _network;
};
