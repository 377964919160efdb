#pragma once

#include <QJsonObject>
#include <QString>

// A refusal that ends a request: handlers throw it, the server turns it into an error envelope.
// Throwing unwinds every open Transaction, so a refused change never leaves a partial write.
class ApiError {
public:
    ApiError(int status, QString message, QString code, QJsonObject fields = {});

    static ApiError badRequest(const QString& message);
    static ApiError unauthorized(const QString& message);
    static ApiError forbidden(const QString& message);
    static ApiError notFound(const QString& message);
    static ApiError methodNotAllowed(const QString& message);
    static ApiError conflict(const QString& message);
    static ApiError payloadTooLarge(const QString& message);
    static ApiError unprocessable(const QString& message, const QJsonObject& fields);
    static ApiError tooManyRequests(const QString& message);
    static ApiError internal(const QString& message);

    int status() const { return m_status; }
    const QString& message() const { return m_message; }
    const QString& code() const { return m_code; }
    const QJsonObject& fields() const { return m_fields; }

private:
    int m_status;
    QString m_message;
    QString m_code;
    QJsonObject m_fields;
};
