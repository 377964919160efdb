/*
 * Declares the reply that every route handler returns. Its constructor is private, so a reply can
 * only be built through ok, created or fromError. Handlers can still append headers afterwards
 * with addHeader, and whatever serves the reply reads the status, body and headers through the
 * getters.
 */
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>

class ApiError;

// One answer in the envelope every client reads: "success", "message" and, when present, "data",
// "meta" and "error".
class ApiReply {
public:
    static ApiReply ok(const QString& message, const QJsonValue& data = QJsonValue::Undefined,
                       const QJsonValue& meta = QJsonValue::Undefined);
    static ApiReply created(const QString& message, const QJsonValue& data = QJsonValue::Undefined);
    static ApiReply fromError(const ApiError& error);

    int status() const { return m_status; }
    const QJsonObject& body() const { return m_body; }
    const QList<QPair<QByteArray, QByteArray>>& headers() const { return m_headers; }
    void addHeader(const QByteArray& name, const QByteArray& value);

private:
    // Private, so the status and the envelope body can only be set together by one of the three
    // factories.
    ApiReply(int status, QJsonObject body);

    int m_status;
    QJsonObject m_body;
    // Name and value pairs kept in insertion order; addHeader appends, so the same name can be
    // added twice.
    QList<QPair<QByteArray, QByteArray>> m_headers;
};
