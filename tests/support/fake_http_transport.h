#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

#include "framework/http_transport.h"

// A backend scripted per request: answers are looked up by method and path (the URL without origin and
// query). A request nobody scripted fails like a server that is not running ("Connection refused"), so a
// test that forgets a reply sees a failure, not a success. Every answer arrives on a later event-loop turn,
// as a real one would; a held path answers only when the test releases it.
class FakeHttpTransport : public QObject, public HttpTransport {
    Q_OBJECT
public:
    // Answers `method path` with an HTTP status and a body (JSON by default).
    void reply(const QByteArray& method, const QByteArray& path, int status, const QByteArray& body,
               const QByteArray& contentType = "application/json");
    // Answers with the backend's envelope: {"success": ..., "message": ..., "data": ...}.
    void replyEnvelope(const QByteArray& method, const QByteArray& path, bool success,
                       const QString& message = {}, const QJsonValue& data = QJsonValue::Undefined,
                       int status = 200);
    // Makes `method path` fail without an HTTP answer, e.g. a refused connection.
    void fail(const QByteArray& method, const QByteArray& path, const QString& socketMessage);
    // Keeps requests to `method path` waiting until `release` is called.
    void hold(const QByteArray& method, const QByteArray& path);
    void release(const QByteArray& method, const QByteArray& path);

    // Requests sent so far, in order.
    QList<HttpRequest> requests;
    int countOf(const QByteArray& method, const QByteArray& path) const;
    // The last request sent to `method path`; an empty request when there was none.
    HttpRequest lastRequest(const QByteArray& method, const QByteArray& path) const;
    // The JSON body of the last request to `method path`.
    QJsonObject lastBody(const QByteArray& method, const QByteArray& path) const;
    // The value of a header of a request; empty when absent.
    static QByteArray header(const HttpRequest& request, const QByteArray& name);
    static QByteArray pathOf(const HttpRequest& request);

    QCoro::Task<HttpReply> send(HttpRequest request) override;

signals:
    void released(const QByteArray& key);

private:
    static QByteArray keyOf(const QByteArray& method, const QByteArray& path);

    QHash<QByteArray, HttpReply> _replies;
    QList<QByteArray> _held;
};
