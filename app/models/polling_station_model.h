#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <optional>

// A polling station as the backend sends it. A value record: controllers replace it as a whole.
// Every field has an initialiser so that designated initialisers may name only the fields they set.
struct PollingStationModel {
    qint64 id = 0;
    QString stationCode{};
    QString name{};
    std::optional<QString> constituency{};
    std::optional<QString> ward{};
    std::optional<QString> county{};

    // The record, or none with a readable reason in *error when a text field holds another kind of value
    // or the value is not an object.
    static std::optional<PollingStationModel> fromJson(const QJsonValue& json, QString* error = nullptr);

    // Optional fields that are none are written as null.
    QJsonObject toJson() const;

    bool operator==(const PollingStationModel&) const = default;
};
