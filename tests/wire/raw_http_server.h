#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

// One request exactly as it arrived: request line, headers in order, body bytes.
struct RecordedRequest {
    QByteArray method;
    QByteArray target;  // path and query, byte for byte
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;

    bool hasHeader(const QByteArray& name) const;
    QByteArray header(const QByteArray& name) const;
};

// What the server does with the next requests.
struct ScriptedReply {
    enum class Action {
        Answer,  // a complete HTTP answer, then the connection closes
        Close,   // close the connection without answering
        Hold,    // keep the connection open and silent until answerHeld (or forever)
    };

    Action action = Action::Answer;
    int status = 200;
    QByteArray contentType = "application/json";
    QByteArray body = R"({"success":true,"message":"ok"})";

    static ScriptedReply json(int status, QByteArray body) {
        return {Action::Answer, status, "application/json", std::move(body)};
    }
};

// A plain HTTP/1.1 server on 127.0.0.1 for wire tests: records every request and answers with the current
// script. Every answer closes its connection, so each request arrives on a fresh one.
class RawHttpServer : public QObject {
    Q_OBJECT
public:
    explicit RawHttpServer(QObject* parent = nullptr);
    ~RawHttpServer() override;

    bool listen();
    QString baseUrl() const;

    void setReply(ScriptedReply reply) { _reply = std::move(reply); }
    // Answers every request that was held so far.
    void answerHeld(const ScriptedReply& reply);

    QList<RecordedRequest> requests;

signals:
    void requestRecorded();

private:
    void readFrom(QTcpSocket* socket);
    void respond(QTcpSocket* socket, const ScriptedReply& reply);

    QTcpServer _server;
    ScriptedReply _reply;
    QHash<QTcpSocket*, QByteArray> _buffers;
    QList<QPointer<QTcpSocket>> _held;
};
