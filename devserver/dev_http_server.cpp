/*
 * Serves HTTP on Qt's abstract server. handleRequest turns each request into an ApiReply through
 * dispatch and writes it as compact JSON. The response carries no-store caching, any extra headers
 * from the reply and a Content-Length, and one log line is written for it. dispatch checks the
 * body size, matches the route, authenticates when the route needs a signed-in user, parses the
 * body and query, and then calls the handler. ApiError and std::exception are turned into JSON
 * error replies, and handleRequest always returns true.
 */
#include "dev_http_server.h"

#include "api_error.h"
#include "auth_service.h"

#include <QElapsedTimer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonDocument>
#include <QTextStream>
#include <exception>

namespace {

// Maps Qt's method enum to the upper-case text passed to the router; any value not listed becomes
// "UNKNOWN".
QString methodName(QHttpServerRequest::Method method) {
    switch (method) {
        case QHttpServerRequest::Method::Get:
            return QStringLiteral("GET");
        case QHttpServerRequest::Method::Put:
            return QStringLiteral("PUT");
        case QHttpServerRequest::Method::Delete:
            return QStringLiteral("DELETE");
        case QHttpServerRequest::Method::Post:
            return QStringLiteral("POST");
        case QHttpServerRequest::Method::Head:
            return QStringLiteral("HEAD");
        case QHttpServerRequest::Method::Options:
            return QStringLiteral("OPTIONS");
        case QHttpServerRequest::Method::Patch:
            return QStringLiteral("PATCH");
        case QHttpServerRequest::Method::Connect:
            return QStringLiteral("CONNECT");
        case QHttpServerRequest::Method::Trace:
            return QStringLiteral("TRACE");
        default:
            return QStringLiteral("UNKNOWN");
    }
}

QByteArray header(const QHttpServerRequest& request, const QByteArray& name) {
    // Header names are compared case-insensitively and the first match wins. An absent header
    // yields an empty array.
    for (const auto& [key, value] : request.headers()) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

}  // namespace

DevHttpServer::DevHttpServer(Router& router, AuthService& auth, QObject* parent)
    : QAbstractHttpServer(parent), m_router(router), m_auth(auth) {}

bool DevHttpServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
    QElapsedTimer timer;
    timer.start();
    const QString method = methodName(request.method());
    // Only the path is matched against routes; the query string is parsed separately inside
    // dispatch.
    const QString path = request.url().path();
    const ApiReply reply = dispatch(request, method, path);

    const QByteArray body = QJsonDocument(reply.body()).toJson(QJsonDocument::Compact);
    QHttpServerResponder responder = makeResponder(request, socket);
    // The status line goes first, then the headers, then the body.
    responder.writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(reply.status()));
    responder.writeHeader("Content-Type", "application/json");
    responder.writeHeader("Cache-Control", "no-store");
    for (const auto& [name, value] : reply.headers())
        responder.writeHeader(name, value);
    // The length comes from the serialized JSON bytes, so it matches exactly what writeBody sends.
    responder.writeHeader("Content-Length", QByteArray::number(body.size()));
    responder.writeBody(body);

    // The log names the request only by method and path: no query, body or header reaches it.
    QTextStream(stderr) << method << ' ' << path << ' ' << reply.status() << ' ' << timer.elapsed() << " ms"
                        << Qt::endl;
    return true;
}

void DevHttpServer::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) {
    // handleRequest answers every request; this exists only because the base class requires it.
    makeResponder(request, socket).write(QHttpServerResponder::StatusCode::NotFound);
}

ApiReply DevHttpServer::dispatch(const QHttpServerRequest& request, const QString& method,
                                 const QString& path) {
    try {
        // The size check comes before route matching, so an oversized body is refused with 413
        // even on an unknown path.
        if (request.body().size() > kMaxBodyBytes)
            throw ApiError::payloadTooLarge(QStringLiteral("The request body is larger than 64 KiB."));
        const Router::Match match = m_router.match(method, path);
        if (match.kind == Router::Match::Kind::UnknownPath)
            throw ApiError::notFound(QStringLiteral("No endpoint matches %1 %2.").arg(method, path));
        if (match.kind == Router::Match::Kind::WrongMethod) {
            // A 405 reply carries an Allow header that lists the methods the path accepts, for
            // example "GET, POST".
            ApiReply reply = ApiReply::fromError(ApiError::methodNotAllowed(
                QStringLiteral("%1 is not allowed here. Allowed: %2.")
                    .arg(method, match.allowedMethods.join(QStringLiteral(", ")))));
            reply.addHeader("Allow", match.allowedMethods.join(QStringLiteral(", ")).toLatin1());
            return reply;
        }

        RequestContext ctx;
        ctx.method = method;
        ctx.path = path;
        ctx.pathIds = match.ids;
        ctx.remoteAddress = request.remoteAddress();
        // Authentication runs before the body is parsed, so an unauthenticated caller who sends
        // bad JSON gets the 401 rather than a 400.
        if (match.access == Router::Access::SignedIn)
            ctx.user = m_auth.authenticate(header(request, "Authorization"));
        // An empty or whitespace-only body leaves ctx.body as an empty object. A JSON array or
        // bare value is refused with 400.
        if (!request.body().trimmed().isEmpty()) {
            QJsonParseError error;
            const QJsonDocument document = QJsonDocument::fromJson(request.body(), &error);
            if (error.error != QJsonParseError::NoError)
                throw ApiError::badRequest(QStringLiteral("The request body is not valid JSON."));
            if (!document.isObject())
                throw ApiError::badRequest(QStringLiteral("The request body must be a JSON object."));
            ctx.body = document.object();
        }
        // The query is taken in its percent-encoded form and passed to QueryParams::parse.
        ctx.query = QueryParams::parse(request.url().query(QUrl::FullyEncoded).toUtf8());
        return (*match.handler)(ctx);
    } catch (const ApiError& error) {
        return ApiReply::fromError(error);
    } catch (const std::exception&) {
        return ApiReply::fromError(ApiError::internal(QStringLiteral("The server met an unexpected error.")));
    }
}
