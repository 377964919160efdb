/*
 * Builds meeting records from backend JSON and writes the editable part back. fromJson fills every
 * field through one JsonFieldReader and reduces the meeting date to its date part. It also checks
 * four keys it does not keep, so a malformed one fails the record. toJson writes only the fields
 * the client edits.
 */
#include "meeting_model.h"

#include "json_field_reader.h"

namespace {

// The backend may send a full timestamp; only the calendar date before its "T" is shown and sent back.
QString datePart(const QJsonValue& value) {
    // A missing or null date becomes "", never the text "null".
    if (value.isUndefined() || value.isNull()) {
        return QString();
    }
    const QString text = JsonFieldReader::asText(value);
    const qsizetype timeStart = text.indexOf(QLatin1Char('T'));
    // Everything before the first "T" is kept, and a value without one is kept whole. A number
    // such as 15 is first written as "15" and kept.
    return timeStart < 0 ? text : text.left(timeStart);
}

}  // namespace

std::optional<MeetingModel> MeetingModel::fromJson(const QJsonValue& json, QString* error) {
    JsonFieldReader reader(json, QStringLiteral("meeting"));
    // A missing status becomes "open". If fields are malformed, the first in this order is the one
    // reported.
    MeetingModel meeting{
        .id = reader.integer(QStringLiteral("id"), 0),
        .title = reader.text(QStringLiteral("title")),
        .description = reader.optionalText(QStringLiteral("description")),
        .venue = reader.text(QStringLiteral("venue")),
        .meetingDate = datePart(reader.value(QStringLiteral("meeting_date"))),
        .status = reader.text(QStringLiteral("status"), QStringLiteral("open")),
        .createdBy = reader.integer(QStringLiteral("created_by"), 0),
        .attendeeCount = reader.integer(QStringLiteral("attendee_count"), 0),
        .assignedClerksCount = reader.integer(QStringLiteral("assigned_clerks_count"), 0),
        .assignedClerks = reader.optionalList(QStringLiteral("assigned_clerks")),
    };
    // Not kept, but a malformed one means the answer is not what this client understands.
    for (const char* key : {"creator_first_name", "creator_last_name", "closed_at", "created_at"}) {
        // Each check can only set an error when none is stored yet, so a bad field above still
        // wins.
        reader.requireTextOrNull(QString::fromLatin1(key));
    }
    return reader.finish(std::move(meeting), error);
}

QJsonObject MeetingModel::toJson() const {
    // A missing description is written as null rather than left out.
    return QJsonObject{
        {QStringLiteral("id"), id},
        {QStringLiteral("title"), title},
        {QStringLiteral("description"), description ? QJsonValue(*description) : QJsonValue()},
        {QStringLiteral("venue"), venue},
        {QStringLiteral("meeting_date"), meetingDate},
        {QStringLiteral("status"), status},
        {QStringLiteral("created_by"), createdBy},
    };
}
