/*
 * Reads typed fields out of one JSON object with tolerant defaults and records the first
 * wrong-kind error. A record reader builds one instance per object and calls its getters while
 * filling each field. It then calls finish, which returns the record or the stored error. Integer
 * getters never fail: anything unreadable falls back to the default or none. Text and list getters
 * record an error through failWrongKind, which keeps only the first.
 */
#include "json_field_reader.h"

#include <QJsonDocument>
#include <QLocale>
#include <QVariant>

namespace {

// Qt keeps whole-valued JSON numbers as integers; everything else is a real number.
std::optional<qint64> integerOf(const QJsonValue& value) {
    // Booleans, text, lists and objects are never integers here, even when their text would read
    // as one.
    if (!value.isDouble()) {
        return std::nullopt;
    }
    const QVariant variant = value.toVariant();
    // A number such as 2.5 comes back as a double variant and is rejected here.
    if (variant.typeId() != QMetaType::LongLong) {
        return std::nullopt;
    }
    return variant.toLongLong();
}

bool isMissingOrNull(const QJsonValue& value) {
    return value.isUndefined() || value.isNull();
}

}  // namespace

JsonFieldReader::JsonFieldReader(const QJsonValue& json, const QString& recordName)
    : _object(json.toObject()), _recordName(recordName) {
    // toObject yields an empty object for a non-object, so every later read sees a missing key and
    // takes its default without adding errors. The error set here is therefore the one finish
    // reports.
    if (!json.isObject()) {
        _error = QStringLiteral("Invalid %1 data: expected an object but received %2.")
                     .arg(_recordName, kindName(json));
    }
}

qint64 JsonFieldReader::integer(const QString& key, qint64 defaultValue) {
    // A missing or null value is written as "null", which is no integer.
    return asDecimal(_object.value(key)).value_or(defaultValue);
}

std::optional<qint64> JsonFieldReader::optionalInteger(const QString& key) const {
    // Unlike the text readers this never records an error, so a malformed id only becomes none.
    return asDecimal(_object.value(key));
}

QString JsonFieldReader::text(const QString& key, const QString& defaultValue) {
    return optionalText(key).value_or(defaultValue);
}

std::optional<QString> JsonFieldReader::optionalText(const QString& key) {
    const QJsonValue value = _object.value(key);
    // Absent and null are both normal and not errors; the caller's default or none applies.
    if (isMissingOrNull(value)) {
        return std::nullopt;
    }
    if (!value.isString()) {
        // Reading continues with none; the record is dropped later by finish.
        failWrongKind(key, QStringLiteral("text"), value);
        return std::nullopt;
    }
    return value.toString();
}

std::optional<QJsonArray> JsonFieldReader::optionalList(const QString& key) {
    const QJsonValue value = _object.value(key);
    if (isMissingOrNull(value)) {
        return std::nullopt;
    }
    if (!value.isArray()) {
        failWrongKind(key, QStringLiteral("a list"), value);
        return std::nullopt;
    }
    return value.toArray();
}

bool JsonFieldReader::flag(const QString& key) const {
    const QJsonValue value = _object.value(key);
    // JSON true and the number 1 give true. The text "1", the number 2 and a missing key give
    // false, because integerOf accepts only JSON numbers and an empty optional never equals 1.
    return value == QJsonValue(true) || integerOf(value) == 1;
}

void JsonFieldReader::requireTextOrNull(const QString& key) {
    // The result is discarded; the call exists only so that a wrong kind of value sets the error.
    optionalText(key);
}

QString JsonFieldReader::asText(const QJsonValue& value) {
    switch (value.type()) {
        case QJsonValue::String:
            return value.toString();
        case QJsonValue::Bool:
            return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        case QJsonValue::Double:
            // Whole numbers are written without a fraction, so 42 gives "42", not "42.0".
            if (const auto whole = integerOf(value)) {
                return QString::number(*whole);
            }
            // The shortest form that reads back to the same double, so 0.1 gives "0.1".
            return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
        case QJsonValue::Array:
            // For example, a list of 1 and 2 gives "[1,2]".
            return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
        case QJsonValue::Object:
            return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
        case QJsonValue::Null:
        case QJsonValue::Undefined:
            break;
    }
    return QStringLiteral("null");
}

std::optional<qint64> JsonFieldReader::asDecimal(const QJsonValue& value) {
    // Whole JSON numbers skip the text round trip.
    if (const auto whole = integerOf(value)) {
        return whole;
    }
    bool ok = false;
    // "42" gives 42. "4.2", true ("true"), null ("null") and [7] ("[7]") all fail to parse and
    // give none.
    const qint64 number = asText(value).toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(number) : std::nullopt;
}

QString JsonFieldReader::kindName(const QJsonValue& value) {
    switch (value.type()) {
        case QJsonValue::String:
            return QStringLiteral("text");
        case QJsonValue::Bool:
            return QStringLiteral("a boolean");
        case QJsonValue::Double:
            return QStringLiteral("a number");
        case QJsonValue::Array:
            return QStringLiteral("a list");
        case QJsonValue::Object:
            return QStringLiteral("an object");
        case QJsonValue::Null:
            return QStringLiteral("null");
        case QJsonValue::Undefined:
            break;
    }
    // Undefined is what a lookup of an absent key returns, so error texts say "nothing" for a
    // missing field.
    return QStringLiteral("nothing");
}

void JsonFieldReader::failWrongKind(const QString& key, const QString& expected, const QJsonValue& actual) {
    // Once an error is stored, later ones are ignored, so the message points at the first bad
    // field.
    if (!_error.isEmpty()) {
        return;
    }
    _error = QStringLiteral("Invalid %1 data: \"%2\" should be %3 but is %4.")
                 .arg(_recordName, key, expected, kindName(actual));
}
