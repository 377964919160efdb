/*
 * A minimal HTTP/1.1 server on localhost for the wire tests: it records each request it reads and
 * reacts according to one scripted reply. Each accepted socket gets a readyRead handler that
 * gathers bytes per socket until the headers and the Content-Length body are complete. The handler
 * then parses them into a RecordedRequest, appends it to requests, emits requestRecorded, and
 * answers, closes or holds the socket. Held sockets wait as QPointers until answerHeld sends one
 * reply to those still alive, and every answer ends the connection.
 */
#include "raw_http_server.h"

#include <QHostAddress>

namespace {

constexpr QByteArrayView kHeaderEnd = "\r\n\r\n";

// The client reads only the status code, so the reason text is fixed: "OK" for 2xx and "Scripted"
// otherwise.
QByteArray reasonPhrase(int status) {
    return status >= 200 && status < 300 ? "OK" : "Scripted";
}

}  // namespace

// Header names are matched case-insensitively, and the first matching header wins.
bool RecordedRequest::hasHeader(const QByteArray& name) const {
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

QByteArray RecordedRequest::header(const QByteArray& name) const {
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            return value;
        }
    }
    return {};
}

RawHttpServer::RawHttpServer(QObject* parent) : QObject(parent) {
    connect(&_server, &QTcpServer::newConnection, this, [this] {
        // The loop drains every pending connection, since one newConnection signal can cover
        // several.
        while (QTcpSocket* socket = _server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
            // Dropping the buffer on disconnect keeps _buffers from keeping a deleted socket as a
            // key.
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                _buffers.remove(socket);
                socket->deleteLater();
            });
        }
    });
}

RawHttpServer::~RawHttpServer() {
    // Open sockets die with the server; their last signals must not reach members already gone.
    for (QTcpSocket* socket : _server.findChildren<QTcpSocket*>()) {
        socket->disconnect(this);
    }
}

bool RawHttpServer::listen() {
    return _server.listen(QHostAddress::LocalHost);
}

QString RawHttpServer::baseUrl() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(_server.serverPort());
}

void RawHttpServer::answerHeld(const ScriptedReply& reply) {
    // _held is emptied before answering, and the QPointer check skips sockets already deleted
    // after a client disconnect.
    const auto held = std::exchange(_held, {});
    for (const QPointer<QTcpSocket>& socket : held) {
        if (socket) {
            respond(socket, reply);
        }
    }
}

void RawHttpServer::readFrom(QTcpSocket* socket) {
    QByteArray& buffer = _buffers[socket];
    buffer += socket->readAll();
    const qsizetype headerEnd = buffer.indexOf(kHeaderEnd);
    // Without the blank line that ends the headers, the request is incomplete, so the bytes stay
    // buffered for the next readyRead.
    if (headerEnd < 0) {
        return;
    }
    RecordedRequest request;
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    // value() yields empty bytes when the request line has fewer parts than expected.
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    request.method = requestLine.value(0);
    request.target = requestLine.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        request.headers.append({lines[i].left(colon).trimmed(), lines[i].mid(colon + 1).trimmed()});
    }
    const qsizetype bodyStart = headerEnd + kHeaderEnd.size();
    // A missing Content-Length reads as 0, so the request has no body.
    const qsizetype bodyLength = request.header("Content-Length").toLongLong();
    // The request is recorded only once the whole declared body has arrived.
    if (buffer.size() < bodyStart + bodyLength) {
        return;
    }
    request.body = buffer.mid(bodyStart, bodyLength);
    buffer.clear();
    requests.append(request);
    emit requestRecorded();

    switch (_reply.action) {
        case ScriptedReply::Action::Answer:
            respond(socket, _reply);
            break;
        case ScriptedReply::Action::Close:
            socket->close();
            break;
        case ScriptedReply::Action::Hold:
            _held.append(socket);
            break;
    }
}

void RawHttpServer::respond(QTcpSocket* socket, const ScriptedReply& reply) {
    QByteArray answer =
        "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status) + "\r\n";
    if (!reply.contentType.isEmpty()) {
        answer += "Content-Type: " + reply.contentType + "\r\n";
    }
    // Content-Length is always sent, even as 0, and "Connection: close" matches the disconnect
    // that follows.
    answer += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\nConnection: close\r\n\r\n";
    answer += reply.body;
    socket->write(answer);
    socket->disconnectFromHost();
}
