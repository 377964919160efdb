#include "network_http_transport.h"

#include <qcoro/qcoronetworkreply.h>
#include <QNetworkReply>
#include <QUrl>

namespace {

QNetworkRequest buildRequest(const HttpRequest& request) {
    QNetworkRequest built(QUrl::fromEncoded(request.url, QUrl::StrictMode));
    built.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    built.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    for (const auto& [name, value] : request.headers) {
        built.setRawHeader(name, value);
    }
    return built;
}

// Socket failures keep the wording that the response handler recognises.
QString socketFailureMessage(const QNetworkReply& reply) {
    switch (reply.error()) {
        case QNetworkReply::HostNotFoundError:
            return QStringLiteral("Failed host lookup: '%1'").arg(reply.url().host());
        case QNetworkReply::ConnectionRefusedError:
            return QStringLiteral("Connection refused");
        default:
            return reply.errorString();
    }
}

bool isSocketFailure(QNetworkReply::NetworkError error) {
    switch (error) {
        case QNetworkReply::HostNotFoundError:
        case QNetworkReply::ConnectionRefusedError:
        case QNetworkReply::RemoteHostClosedError:
        case QNetworkReply::TemporaryNetworkFailureError:
        case QNetworkReply::NetworkSessionFailedError:
        case QNetworkReply::UnknownNetworkError:
            return true;
        default:
            return false;
    }
}

HttpReply readReply(QNetworkReply& reply) {
    HttpReply result;
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid()) {
        result.status = status.toInt();
        result.body = reply.readAll();
        result.contentType = reply.header(QNetworkRequest::ContentTypeHeader).toByteArray();
        return result;
    }
    if (reply.error() == QNetworkReply::TimeoutError ||
        reply.error() == QNetworkReply::OperationCanceledError) {
        result.failure = HttpReply::Failure::TimedOut;
    } else if (isSocketFailure(reply.error())) {
        result.failure = HttpReply::Failure::Socket;
    } else {
        result.failure = HttpReply::Failure::Other;
    }
    result.failureMessage = socketFailureMessage(reply);
    return result;
}

}  // namespace

NetworkHttpTransport::NetworkHttpTransport() {
    _network.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

QCoro::Task<HttpReply> NetworkHttpTransport::send(HttpRequest request) {
    const QNetworkRequest built = buildRequest(request);
    QNetworkReply* reply = request.body.isEmpty()
                               ? _network.sendCustomRequest(built, request.method)
                               : _network.sendCustomRequest(built, request.method, request.body);
    co_await qCoro(reply).waitForFinished(std::chrono::milliseconds(-1));
    HttpReply result = readReply(*reply);
    reply->deleteLater();
    co_return result;
}
