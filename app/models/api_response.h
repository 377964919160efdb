#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <variant>

#include "utils/api_failure.h"

// The outcome of one backend operation, read from the backend's envelope
// {"success": bool, "message": text, "data": any, "meta": any}.
class ApiResponse {
public:
    // True only when the envelope's "success" is the JSON value true.
    bool success = false;
    // The envelope's "message"; "" when it is absent or null.
    QString message;
    // The envelope's "data" and "meta" as received; undefined (QJsonValue::isUndefined) when absent.
    QJsonValue data = QJsonValue(QJsonValue::Undefined);
    QJsonValue meta = QJsonValue(QJsonValue::Undefined);

    // Reads an envelope. A "message" that is present but not text is refused with a description of the
    // mismatch.
    static std::variant<ApiResponse, ApiFailure> fromMap(const QJsonObject& map);
    // A failed operation with the text to show; no data, no meta.
    static ApiResponse failure(const QString& message);
};
