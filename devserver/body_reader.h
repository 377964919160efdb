#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

// Reads fields of a JSON request body, collecting every problem before refusing the request, so
// that one 422 answer names all fields that need correcting.
class BodyReader {
public:
    explicit BodyReader(QJsonObject body);

    bool has(const QString& key) const;
    // Text that must be present and not blank; returned trimmed.
    QString requiredText(const QString& key, const QString& label);
    // Text that may be missing or null (then empty); returned trimmed.
    QString optionalText(const QString& key);
    // A whole number (or its decimal text) that must be present.
    qint64 requiredId(const QString& key, const QString& label);
    // A whole number, or none for a missing, null or empty value.
    std::optional<qint64> optionalId(const QString& key);
    std::optional<bool> optionalBool(const QString& key);
    // A list of whole numbers; a missing list is an error.
    QList<qint64> idList(const QString& key);

    void addError(const QString& key, const QString& message);
    bool hasError(const QString& key) const { return m_errors.contains(key); }
    // Throws 422 with every collected message when any field was refused.
    void throwIfInvalid() const;

private:
    std::optional<qint64> readId(const QJsonValue& value) const;

    QJsonObject m_body;
    QJsonObject m_errors;
    QStringList m_messages;
};
