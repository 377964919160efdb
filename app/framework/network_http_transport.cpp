/*
 * Sends one HttpRequest through a QNetworkAccessManager and turns the finished reply into an
 * HttpReply. send builds the Qt request, waits for the reply without a limit of its own, then
 * copies status, body and content type when an HTTP status arrived. Otherwise it asks failureFor
 * to classify the network error. failureFor maps Qt error codes to Failure kinds and rewrites
 * messages into the wording the rest of the client expects. The manager's transfer time-out is the
 * only time-out, and it starts switched off.
 */
#include "network_http_transport.h"

#include <qcoro/qcoronetworkreply.h>
#include <QUrl>

namespace {

QNetworkRequest buildRequest(const HttpRequest& request) {
    // StrictMode refuses to correct malformed percent-encoding, so a bad URL is not quietly
    // altered before it is sent.
    QNetworkRequest built(QUrl::fromEncoded(request.url, QUrl::StrictMode));
    // Redirects are set to manual both here and on the manager, so a 3xx comes back as the reply
    // itself.
    built.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // Each request is kept on HTTP/1.x.
    built.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    for (const auto& [name, value] : request.headers) {
        built.setRawHeader(name, value);
    }
    return built;
}

HttpReply failed(HttpReply::Failure failure, QString message) {
    HttpReply reply;
    reply.failure = failure;
    reply.failureMessage = std::move(message);
    return reply;
}

// Qt reports a connection that the network layer could not route as an unknown network error and
// describes it in its own words; the operating system's wording is what the rest of the client knows.
std::optional<QString> unroutableDescription(const QString& errorString) {
    // Lower-casing lets one check match Qt's text in any case, so both "Network is unreachable"
    // and "network unreachable" give the first wording.
    const QString lower = errorString.toLower();
    if (lower.contains(QLatin1String("network unreachable")) ||
        lower.contains(QLatin1String("network is unreachable"))) {
        return QStringLiteral("Network is unreachable");
    }
    if (lower.contains(QLatin1String("host unreachable")) ||
        lower.contains(QLatin1String("no route to host"))) {
        return QStringLiteral("No route to host");
    }
    return std::nullopt;
}

}  // namespace

NetworkHttpTransport::NetworkHttpTransport() {
    _network.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    // A transfer time-out of 0 switches Qt's time-out off, so a silent transfer waits until the
    // server or the network ends it.
    _network.setTransferTimeout(0);
}

void NetworkHttpTransport::setTransferTimeout(std::chrono::milliseconds timeout) {
    // 0 switches the time-out off again; any positive value makes send pass transferTimeoutSet, so
    // a cancelled transfer counts as timed out.
    _network.setTransferTimeout(int(timeout.count()));
}

HttpReply NetworkHttpTransport::failureFor(QNetworkReply::NetworkError error, const QString& errorString,
                                           const QString& host, bool transferTimeoutSet) {
    using Failure = HttpReply::Failure;
    switch (error) {
        case QNetworkReply::TimeoutError:
            return failed(Failure::TimedOut, errorString);
        case QNetworkReply::OperationCanceledError:
            // The client cancels nothing itself: a cancelled transfer is the transfer time-out firing.
            return failed(transferTimeoutSet ? Failure::TimedOut : Failure::Other, errorString);
        case QNetworkReply::HostNotFoundError:
            // The host comes from the reply's URL, so a failed lookup of host "backend" gives
            // "Failed host lookup: 'backend'".
            return failed(Failure::Socket, QStringLiteral("Failed host lookup: '%1'").arg(host));
        case QNetworkReply::ConnectionRefusedError:
            return failed(Failure::Socket, QStringLiteral("Connection refused"));
        case QNetworkReply::RemoteHostClosedError:
        case QNetworkReply::TemporaryNetworkFailureError:
        case QNetworkReply::NetworkSessionFailedError:
        case QNetworkReply::UnknownNetworkError:
            // These codes can stand for an unroutable connection; when Qt's text names one, the
            // operating-system wording replaces it, and otherwise Qt's text is kept.
            return failed(Failure::Socket, unroutableDescription(errorString).value_or(errorString));
        case QNetworkReply::SslHandshakeFailedError:
            // Qt's text is kept when it already mentions the handshake, while a plain "certificate
            // expired" becomes "TLS handshake failed: certificate expired".
            return failed(Failure::Other,
                          errorString.contains(QLatin1String("handshake"), Qt::CaseInsensitive)
                              ? errorString
                              : QStringLiteral("TLS handshake failed: %1").arg(errorString));
        default:
            return failed(Failure::Other, errorString);
    }
}

QCoro::Task<HttpReply> NetworkHttpTransport::send(HttpRequest request) {
    const QNetworkRequest built = buildRequest(request);
    // A request with an empty body is sent through the overload that takes no data.
    QNetworkReply* reply = request.body.isEmpty()
                               ? _network.sendCustomRequest(built, request.method)
                               : _network.sendCustomRequest(built, request.method, request.body);
    // -1 waits without a limit; only the manager's transfer time-out, when set, can end the
    // transfer early.
    co_await qCoro(reply).waitForFinished(std::chrono::milliseconds(-1));
    HttpReply result;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // A valid status means the server answered, so every status, including 3xx, 4xx and 5xx, is
    // returned as an answer; only replies without an HTTP answer go to failureFor.
    if (status.isValid()) {
        result.status = status.toInt();
        result.body = reply->readAll();
        result.contentType = reply->rawHeader("Content-Type");
    } else {
        result = failureFor(reply->error(), reply->errorString(), reply->url().host(),
                            _network.transferTimeout() > 0);
    }
    // deleteLater rather than delete, because the reply is still inside the event delivery that
    // reported it finished.
    reply->deleteLater();
    co_return result;
}
