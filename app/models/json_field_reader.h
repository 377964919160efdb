#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <optional>

// Reads the fields of one backend JSON object by the tolerant rules the records share: ids and counts may
// come as numbers or text, missing or null values take defaults. Only a value of the wrong kind for a text
// or list field is an error; the first one is kept so that the record reader can fail with a readable text.
class JsonFieldReader {
public:
    // recordName names the record in error texts ("user", "meeting", ...). A value that is not an object
    // is itself an error.
    JsonFieldReader(const QJsonValue& json, const QString& recordName);

    // Integer rule: an integer as is; otherwise the value written as text and read as a decimal integer;
    // defaultValue when that fails or the value is missing or null.
    qint64 integer(const QString& key, qint64 defaultValue);

    // None when missing or null or when the value, written as text, is not a decimal integer.
    std::optional<qint64> optionalInteger(const QString& key) const;

    // The text, or defaultValue when missing or null. Any other kind is an error.
    QString text(const QString& key, const QString& defaultValue = QString());

    // The text, or none when missing or null. Any other kind is an error.
    std::optional<QString> optionalText(const QString& key);

    // The list as received, or none when missing or null. Any other kind is an error.
    std::optional<QJsonArray> optionalList(const QString& key);

    // True only for JSON true or a number equal to 1; text such as "1" is false.
    bool flag(const QString& key) const;

    // A key whose value is not kept but must still be text when present and not null.
    void requireTextOrNull(const QString& key);

    QJsonValue value(const QString& key) const { return _object.value(key); }

    // The record when no error was met; otherwise none, with the error text stored in *error.
    template <typename Record>
    std::optional<Record> finish(Record record, QString* error) const {
        if (_error.isEmpty()) {
            return record;
        }
        if (error) {
            *error = _error;
        }
        return std::nullopt;
    }

    // A JSON value written as text: text as is, numbers in their shortest form, true/false, lists and
    // objects as compact JSON.
    static QString asText(const QJsonValue& value);

    // The value written as text and read as a decimal integer (surrounding blanks and a sign allowed).
    static std::optional<qint64> asDecimal(const QJsonValue& value);

    // "text", "a number", "a list", ... for error texts.
    static QString kindName(const QJsonValue& value);

private:
    void failWrongKind(const QString& key, const QString& expected, const QJsonValue& actual);

    QJsonObject _object;
    QString _recordName;
    QString _error;
};
