#pragma once

#include <QJsonArray>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>

#include "json_field_reader.h"

// Reads a backend list ("data" of a list answer) item by item with a record's fromJson. The whole list
// fails when the value is not a list or when any item fails, so that a caller never shows half a page.
class RecordListReader {
public:
    template <typename Record>
    static std::optional<QList<Record>> read(const QJsonValue& data, QString* error = nullptr) {
        if (!data.isArray()) {
            if (error) {
                *error = QStringLiteral("Invalid list data: expected a list but received %1.")
                             .arg(JsonFieldReader::kindName(data));
            }
            return std::nullopt;
        }
        QList<Record> records;
        const QJsonArray items = data.toArray();
        records.reserve(items.size());
        for (const QJsonValue& item : items) {
            std::optional<Record> record = Record::fromJson(item, error);
            if (!record) {
                return std::nullopt;
            }
            records.append(std::move(*record));
        }
        return records;
    }
};
