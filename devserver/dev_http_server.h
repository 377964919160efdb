#pragma once

#include "router.h"

#include <QAbstractHttpServer>

class AuthService;

// Turns HTTP requests into handler calls: size limit, routing, bearer authentication, JSON body
// decoding, the error envelope and one log line per request.
class DevHttpServer : public QAbstractHttpServer {
    Q_OBJECT
public:
    static constexpr qsizetype kMaxBodyBytes = 64 * 1024;

    DevHttpServer(Router& router, AuthService& auth, QObject* parent = nullptr);

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    ApiReply dispatch(const QHttpServerRequest& request, const QString& method, const QString& path);

    Router& m_router;
    AuthService& m_auth;
};
