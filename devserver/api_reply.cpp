/*
 * Builds the JSON envelope for each response: success and message always, data and meta only when
 * given, and for errors an error object holding the code and any fields.
 */
#include "api_reply.h"

#include "api_error.h"

#include <utility>

ApiReply::ApiReply(int status, QJsonObject body) : m_status(status), m_body(std::move(body)) {}

ApiReply ApiReply::ok(const QString& message, const QJsonValue& data, const QJsonValue& meta) {
    QJsonObject body{{QStringLiteral("success"), true}, {QStringLiteral("message"), message}};
    // An undefined value leaves the key out, while a JSON null is still written as null.
    if (!data.isUndefined())
        body.insert(QStringLiteral("data"), data);
    if (!meta.isUndefined())
        body.insert(QStringLiteral("meta"), meta);
    return {200, body};
}

ApiReply ApiReply::created(const QString& message, const QJsonValue& data) {
    // Reuses ok so a 201 body is identical to a 200 one; only the status differs.
    ApiReply reply = ok(message, data);
    reply.m_status = 201;
    return reply;
}

ApiReply ApiReply::fromError(const ApiError& error) {
    // "error" carries a machine-readable code but no "message" of its own, so clients show the
    // envelope's message alone.
    QJsonObject detail{{QStringLiteral("code"), error.code()}};
    if (!error.fields().isEmpty())
        detail.insert(QStringLiteral("fields"), error.fields());
    QJsonObject body{{QStringLiteral("success"), false},
                     {QStringLiteral("message"), error.message()},
                     {QStringLiteral("error"), detail}};
    return {error.status(), body};
}

void ApiReply::addHeader(const QByteArray& name, const QByteArray& value) {
    // Appends without looking for an existing header of the same name.
    m_headers.append({name, value});
}
