/*
 * Starts a TLS test server on localhost. start() runs the openssl command to write a fresh
 * self-signed EC key and certificate into the temporary folder, loads both into the server's TLS
 * configuration, then opens a port; baseUrl() reports that port once start() has succeeded.
 */
#include "self_signed_tls_server.h"

#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>

namespace {

// A file that cannot be opened gives an empty array, not an error.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

bool SelfSignedTlsServer::start() {
    const QString keyPath = _folder.filePath(QStringLiteral("key.pem"));
    const QString certificatePath = _folder.filePath(QStringLiteral("certificate.pem"));
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-nodes"),
                   QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                   QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-days"),
                   QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                   QStringLiteral("-keyout"), keyPath, QStringLiteral("-out"), certificatePath});
    // Failing to start, not finishing in time, or a nonzero exit all end here, with openssl's
    // error output kept.
    if (!openssl.waitForFinished() || openssl.exitCode() != 0) {
        _error = QStringLiteral("openssl could not make a certificate: %1 %2")
                     .arg(openssl.errorString(), QString::fromLocal8Bit(openssl.readAllStandardError()));
        return false;
    }
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(QSslCertificate(readFile(certificatePath)));
    // QSsl::Ec must match the `-newkey ec` key made above.
    configuration.setPrivateKey(QSslKey(readFile(keyPath), QSsl::Ec));
    _server.setSslConfiguration(configuration);
    // No port is given, so the system picks a free one; baseUrl reads it back afterwards.
    if (!_server.listen(QHostAddress::LocalHost)) {
        _error = _server.errorString();
        return false;
    }
    return true;
}

QString SelfSignedTlsServer::baseUrl() const {
    return QStringLiteral("https://127.0.0.1:%1").arg(_server.serverPort());
}
