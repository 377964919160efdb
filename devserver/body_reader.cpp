/*
 * Implements the field readers for request bodies. Each reader looks up one key and returns a
 * trimmed or parsed value, or an empty default, recording at most one message per key through
 * addError. Callers read every field they need and then call throwIfInvalid, which turns all
 * collected messages into a single 422 reply.
 */
#include "body_reader.h"

#include "api_error.h"

#include <QJsonArray>
#include <cmath>
#include <utility>

BodyReader::BodyReader(QJsonObject body) : m_body(std::move(body)) {}

bool BodyReader::has(const QString& key) const {
    return m_body.contains(key);
}

QString BodyReader::requiredText(const QString& key, const QString& label) {
    const QJsonValue value = m_body.value(key);
    // A missing or null value falls through to the blank check, so it reports "is required" rather
    // than "must be text".
    if (!value.isString() && !value.isUndefined() && !value.isNull()) {
        addError(key, label + QStringLiteral(" must be text"));
        return {};
    }
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        addError(key, label + QStringLiteral(" is required"));
    return text;
}

QString BodyReader::optionalText(const QString& key) {
    const QJsonValue value = m_body.value(key);
    if (value.isUndefined() || value.isNull())
        return {};
    if (!value.isString()) {
        addError(key, key + QStringLiteral(" must be text"));
        return {};
    }
    return value.toString().trimmed();
}

qint64 BodyReader::requiredId(const QString& key, const QString& label) {
    const auto id = optionalId(key);
    // A value that optionalId already refused keeps its "must be a whole number" message, so only
    // a value that is absent gets "is required".
    if (!id && !hasError(key))
        addError(key, label + QStringLiteral(" is required"));
    return id.value_or(0);
}

std::optional<qint64> BodyReader::optionalId(const QString& key) {
    const QJsonValue value = m_body.value(key);
    // A blank string counts as absent, so "  " gives none with no error, while "abc" gives an
    // error.
    if (value.isUndefined() || value.isNull() || (value.isString() && value.toString().trimmed().isEmpty()))
        return std::nullopt;
    const auto id = readId(value);
    if (!id)
        addError(key, key + QStringLiteral(" must be a whole number"));
    return id;
}

std::optional<bool> BodyReader::optionalBool(const QString& key) {
    const QJsonValue value = m_body.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isBool()) {
        addError(key, key + QStringLiteral(" must be true or false"));
        return std::nullopt;
    }
    return value.toBool();
}

QList<qint64> BodyReader::idList(const QString& key) {
    const QJsonValue value = m_body.value(key);
    if (!value.isArray()) {
        addError(key, key + QStringLiteral(" must be a list of whole numbers"));
        return {};
    }
    QList<qint64> ids;
    for (const QJsonValue& item : value.toArray()) {
        const auto id = readId(item);
        if (!id) {
            addError(key, key + QStringLiteral(" must be a list of whole numbers"));
            return {};
        }
        // Duplicates are dropped and first-seen order is kept, so [3, 1, 3] yields [3, 1].
        if (!ids.contains(*id))
            ids.append(*id);
    }
    return ids;
}

void BodyReader::addError(const QString& key, const QString& message) {
    // Only the first message for a key is kept, so m_messages never names one field twice.
    if (m_errors.contains(key))
        return;
    m_errors.insert(key, message);
    m_messages.append(message);
}

void BodyReader::throwIfInvalid() const {
    if (m_errors.isEmpty())
        return;
    // The messages are joined with ". ", for example "Name is required. meeting_id must be a whole
    // number". The reply also carries the object that maps each key to its message.
    throw ApiError::unprocessable(m_messages.join(QStringLiteral(". ")), m_errors);
}

std::optional<qint64> BodyReader::readId(const QJsonValue& value) const {
    if (value.isDouble()) {
        const double d = value.toDouble();
        // A number must be whole, at least 1 and below 9.0e15, which keeps it inside the range a
        // double holds exactly; 2.5, 0 and -3 are refused.
        if (std::floor(d) == d && d >= 1 && d < 9.0e15)
            return static_cast<qint64>(d);
        return std::nullopt;
    }
    if (value.isString()) {
        bool ok = false;
        // After trimming, " 42 " reads as 42, while text such as "12abc" or "1.0" makes toLongLong
        // fail.
        const qint64 id = value.toString().trimmed().toLongLong(&ok);
        if (ok && id >= 1)
            return id;
    }
    return std::nullopt;
}
