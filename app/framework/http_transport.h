#pragma once

#include <qcoro/qcorotask.h>

#include "http_reply.h"
#include "http_request.h"

// Sends HTTP requests. Never throws: failures come back in the HttpReply.
class HttpTransport {
public:
    virtual ~HttpTransport() = default;
    virtual QCoro::Task<HttpReply> send(HttpRequest request) = 0;
};
