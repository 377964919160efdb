/*
 * Implements the scripted backend. reply, replyEnvelope and fail store an answer under a "METHOD
 * path" key and replace any earlier one, while hold and release add that key to or remove it from
 * a wait list. send records the request, waits while its key is held, yields one event-loop turn,
 * and then returns the stored answer or a refused connection.
 */
#include "fake_http_transport.h"

#include <qcoro/qcorosignal.h>
#include <qcoro/qcorotimer.h>
#include <QJsonDocument>
#include <QPointer>
#include <QUrl>

void FakeHttpTransport::reply(const QByteArray& method, const QByteArray& path, int status,
                              const QByteArray& body, const QByteArray& contentType) {
    HttpReply answer;
    answer.status = status;
    answer.body = body;
    answer.contentType = contentType;
    _replies.insert(keyOf(method, path), answer);
}

void FakeHttpTransport::replyEnvelope(const QByteArray& method, const QByteArray& path, bool success,
                                      const QString& message, const QJsonValue& data, int status) {
    // success and message are always written; data is left out entirely when it is not given,
    // rather than written as null.
    QJsonObject envelope{{QStringLiteral("success"), success}, {QStringLiteral("message"), message}};
    if (!data.isUndefined()) {
        envelope.insert(QStringLiteral("data"), data);
    }
    reply(method, path, status, QJsonDocument(envelope).toJson(QJsonDocument::Compact));
}

void FakeHttpTransport::fail(const QByteArray& method, const QByteArray& path, const QString& socketMessage) {
    HttpReply answer;
    answer.failure = HttpReply::Failure::Socket;
    answer.failureMessage = socketMessage;
    _replies.insert(keyOf(method, path), answer);
}

void FakeHttpTransport::hold(const QByteArray& method, const QByteArray& path) {
    _held.append(keyOf(method, path));
}

void FakeHttpTransport::release(const QByteArray& method, const QByteArray& path) {
    const QByteArray key = keyOf(method, path);
    // Removes every hold on the key, even if hold was called twice, and wakes the waiting sends so
    // they check again.
    _held.removeAll(key);
    emit released(key);
}

int FakeHttpTransport::countOf(const QByteArray& method, const QByteArray& path) const {
    int count = 0;
    for (const HttpRequest& request : requests) {
        if (request.method == method && pathOf(request) == path) {
            ++count;
        }
    }
    return count;
}

HttpRequest FakeHttpTransport::lastRequest(const QByteArray& method, const QByteArray& path) const {
    // Searches from the end, so the newest matching request is returned.
    for (auto it = requests.crbegin(); it != requests.crend(); ++it) {
        if (it->method == method && pathOf(*it) == path) {
            return *it;
        }
    }
    return {};
}

QJsonObject FakeHttpTransport::lastBody(const QByteArray& method, const QByteArray& path) const {
    return QJsonDocument::fromJson(lastRequest(method, path).body).object();
}

QByteArray FakeHttpTransport::header(const HttpRequest& request, const QByteArray& name) {
    for (const auto& [key, value] : request.headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            return value;
        }
    }
    return {};
}

QByteArray FakeHttpTransport::pathOf(const HttpRequest& request) {
    return QUrl::fromEncoded(request.url).path(QUrl::FullyEncoded).toUtf8();
}

QCoro::Task<HttpReply> FakeHttpTransport::send(HttpRequest request) {
    const QByteArray key = keyOf(request.method, pathOf(request));
    requests.append(std::move(request));
    // Detects whether the transport was destroyed while this coroutine was suspended.
    QPointer<FakeHttpTransport> self(this);
    // A loop, because a release of any other key also resumes this wait.
    while (self && _held.contains(key)) {
        co_await qCoro(this, &FakeHttpTransport::released);
    }
    // Yields even when the key is not held, so an answer never arrives within the caller's own
    // call.
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    if (!self) {
        co_return HttpReply{HttpReply::Failure::Other, QStringLiteral("Operation canceled"), 0, {}, {}};
    }
    const auto found = _replies.constFind(key);
    // The lookup happens only now, so an answer scripted while the request was held still applies.
    if (found == _replies.cend()) {
        co_return HttpReply{HttpReply::Failure::Socket, QStringLiteral("Connection refused"), 0, {}, {}};
    }
    co_return *found;
}

QByteArray FakeHttpTransport::keyOf(const QByteArray& method, const QByteArray& path) {
    return method + ' ' + path;
}
