/*
 * Factory functions pair each HTTP status with the machine-readable code that ApiReply::fromError
 * puts in the error envelope. The message is the text shown to clients.
 */
#include "api_error.h"

#include <utility>

// Fields defaults to an empty object, and an empty object makes fromError leave the fields key
// out.
ApiError::ApiError(int status, QString message, QString code, QJsonObject fields)
    : m_status(status), m_message(std::move(message)), m_code(std::move(code)), m_fields(std::move(fields)) {}

ApiError ApiError::badRequest(const QString& message) {
    return {400, message, QStringLiteral("bad_request")};
}

ApiError ApiError::unauthorized(const QString& message) {
    return {401, message, QStringLiteral("unauthorized")};
}

ApiError ApiError::forbidden(const QString& message) {
    return {403, message, QStringLiteral("forbidden")};
}

ApiError ApiError::notFound(const QString& message) {
    return {404, message, QStringLiteral("not_found")};
}

ApiError ApiError::methodNotAllowed(const QString& message) {
    return {405, message, QStringLiteral("method_not_allowed")};
}

ApiError ApiError::conflict(const QString& message) {
    return {409, message, QStringLiteral("conflict")};
}

ApiError ApiError::payloadTooLarge(const QString& message) {
    return {413, message, QStringLiteral("payload_too_large")};
}

// This is the only factory that carries per-field details; every other one leaves fields empty.
// Its code is validation_failed rather than a name taken from the status.
ApiError ApiError::unprocessable(const QString& message, const QJsonObject& fields) {
    return {422, message, QStringLiteral("validation_failed"), fields};
}

ApiError ApiError::tooManyRequests(const QString& message) {
    return {429, message, QStringLiteral("too_many_requests")};
}

ApiError ApiError::internal(const QString& message) {
    return {500, message, QStringLiteral("internal_error")};
}
