/*
 * Turns a decoded JSON envelope into an ApiResponse and refuses only a message that is present but
 * not text. jsonTypeName supplies the word for the JSON type named in that refusal.
 */
#include "api_response.h"

namespace {

QString jsonTypeName(const QJsonValue& value) {
    switch (value.type()) {
        case QJsonValue::Bool:
            return QStringLiteral("true/false");
        case QJsonValue::Double:
            return QStringLiteral("number");
        case QJsonValue::String:
            return QStringLiteral("text");
        case QJsonValue::Array:
            return QStringLiteral("list");
        case QJsonValue::Object:
            return QStringLiteral("object");
        case QJsonValue::Null:
            return QStringLiteral("null");
        case QJsonValue::Undefined:
            break;
    }
    return QStringLiteral("nothing");
}

}  // namespace

std::variant<ApiResponse, ApiFailure> ApiResponse::fromMap(const QJsonObject& map) {
    const QJsonValue message = map.value(QLatin1String("message"));
    // Null and absent messages are accepted and become "", while {"message": 5} is refused with
    // "expected text, got number".
    if (!message.isString() && !message.isNull() && !message.isUndefined()) {
        return ApiFailure::other(QStringLiteral("Unexpected type for \"message\": expected text, got %1")
                                     .arg(jsonTypeName(message)));
    }
    ApiResponse response;
    const QJsonValue success = map.value(QLatin1String("success"));
    // A success of "true" or 1 counts as false; only the JSON boolean true succeeds.
    response.success = success.isBool() && success.toBool();
    response.message = message.toString();
    // Absent keys stay undefined.
    response.data = map.value(QLatin1String("data"));
    response.meta = map.value(QLatin1String("meta"));
    return response;
}

ApiResponse ApiResponse::failure(const QString& message) {
    ApiResponse response;
    response.message = message;
    return response;
}
