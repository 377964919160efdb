#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <optional>

// A meeting as the backend sends it. A value record: controllers replace it as a whole.
// Every field has an initialiser so that designated initialisers may name only the fields they set.
struct MeetingModel {
    qint64 id = 0;
    QString title{};
    std::optional<QString> description{};
    QString venue{};
    QString meetingDate{};  // the date part only ("2025-03-05"), or "" when the backend sent none
    QString status = QStringLiteral("open");  // "open" or "closed"
    qint64 createdBy = 0;
    qint64 attendeeCount = 0;
    qint64 assignedClerksCount = 0;
    // As received; each item names a clerk by "id" or "user_id".
    std::optional<QJsonArray> assignedClerks{};

    bool isOpen() const { return status == QLatin1String("open"); }

    // The record, or none with a readable reason in *error when a text or list field holds another kind of
    // value or the value is not an object.
    static std::optional<MeetingModel> fromJson(const QJsonValue& json, QString* error = nullptr);

    // The counts and the clerk list are derived by the backend and are not sent back.
    QJsonObject toJson() const;

    bool operator==(const MeetingModel&) const = default;
};
