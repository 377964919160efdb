#pragma once

#include <QSslServer>
#include <QString>
#include <QTemporaryDir>

// A TLS server on 127.0.0.1 whose certificate is self-signed, so that every client that checks
// certificates fails the handshake. The key pair is made afresh by the `openssl` command for each run.
class SelfSignedTlsServer {
public:
    // False, with `error()` saying why, when no certificate could be made or the port not opened.
    bool start();
    QString error() const { return _error; }
    QString baseUrl() const;

private:
    QTemporaryDir _folder;
    QSslServer _server;
    QString _error;
};
