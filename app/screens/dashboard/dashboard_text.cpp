/*
 * Turns backend values into display text through JsonFieldReader, replacing a missing or null key
 * with a fallback, which is "0" for figures.
 */
#include "dashboard_text.h"

#include "models/json_field_reader.h"

QString DashboardText::figure(const QJsonObject& source, const QString& key) {
    return text(source, key, QStringLiteral("0"));
}

QString DashboardText::text(const QJsonObject& source, const QString& key, const QString& fallback) {
    const QJsonValue value = source.value(key);
    if (value.isUndefined() || value.isNull()) {
        return fallback;
    }
    return JsonFieldReader::asText(value);
}
