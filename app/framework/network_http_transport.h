#pragma once

#include <QNetworkAccessManager>

#include "http_transport.h"

// HttpTransport on QNetworkAccessManager. No time-out of its own and no redirects followed: a 3xx is
// an answer like any other.
class NetworkHttpTransport : public HttpTransport {
public:
    NetworkHttpTransport();

    QCoro::Task<HttpReply> send(HttpRequest request) override;

private:
    QNetworkAccessManager _network;
};
