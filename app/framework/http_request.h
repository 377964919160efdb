#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

// One HTTP request as it goes on the wire. `url` is already encoded, byte for byte.
struct HttpRequest {
    QByteArray method;
    QByteArray url;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
};
