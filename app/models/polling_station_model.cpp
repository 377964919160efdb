/*
 * Builds polling station records from backend JSON through one JsonFieldReader and writes them
 * back. Optional texts that are none go out as explicit nulls.
 */
#include "polling_station_model.h"

#include "json_field_reader.h"

namespace {

QJsonValue textOrNull(const std::optional<QString>& text) {
    // Written as a null value, so the key is always present in the output.
    return text ? QJsonValue(*text) : QJsonValue();
}

}  // namespace

std::optional<PollingStationModel> PollingStationModel::fromJson(const QJsonValue& json, QString* error) {
    JsonFieldReader reader(json, QStringLiteral("polling station"));
    // A text field holding another kind of value fails the whole record via finish.
    PollingStationModel station{
        .id = reader.integer(QStringLiteral("id"), 0),
        .stationCode = reader.text(QStringLiteral("station_code")),
        .name = reader.text(QStringLiteral("name")),
        .constituency = reader.optionalText(QStringLiteral("constituency")),
        .ward = reader.optionalText(QStringLiteral("ward")),
        .county = reader.optionalText(QStringLiteral("county")),
    };
    return reader.finish(std::move(station), error);
}

QJsonObject PollingStationModel::toJson() const {
    return QJsonObject{
        {QStringLiteral("id"), id},
        {QStringLiteral("station_code"), stationCode},
        {QStringLiteral("name"), name},
        {QStringLiteral("constituency"), textOrNull(constituency)},
        {QStringLiteral("ward"), textOrNull(ward)},
        {QStringLiteral("county"), textOrNull(county)},
    };
}
