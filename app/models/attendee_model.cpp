/*
 * Builds attendee records from backend JSON and derives display text from them. fromJson reads
 * every field through one JsonFieldReader: ids and numbers accept numbers or digit text, and a
 * text field holding another kind of value makes the whole record fail. The attendance state goes
 * through parseIsAttended, which accepts several spellings. The name helpers join the optional
 * name parts, and copyWith returns a copy with a new attendance state.
 */
#include "attendee_model.h"

#include "json_field_reader.h"

QString AttendeeModel::fullName() const {
    // A middle name that is present but empty takes the two-part form, so "Ann", "" and "Lee" give
    // "Ann Lee", not two blanks.
    if (middleName && !middleName->isEmpty()) {
        return firstName + QLatin1Char(' ') + *middleName + QLatin1Char(' ') + lastName;
    }
    return firstName + QLatin1Char(' ') + lastName;
}

QString AttendeeModel::recordedByName() const {
    // A missing part becomes "" before the join, and trimmed removes the blank left behind: only
    // "Lee" known gives " Lee", then "Lee"; neither known gives " ", then "".
    return (clerkFirstName.value_or(QString()) + QLatin1Char(' ') + clerkLastName.value_or(QString()))
        .trimmed();
}

AttendeeModel AttendeeModel::copyWith(bool newIsAttended) const {
    // Every field is copied, so only the attendance state differs from the original.
    AttendeeModel copy = *this;
    copy.isAttended = newIsAttended;
    return copy;
}

std::optional<AttendeeModel> AttendeeModel::fromJson(const QJsonValue& json, QString* error) {
    JsonFieldReader reader(json, QStringLiteral("attendee"));
    // The initialisers run in the order written. When both first_name and last_name hold numbers,
    // the error names first_name, because the reader keeps only the first error. A missing
    // attendance_number becomes 1, while the other ids become 0.
    AttendeeModel attendee{
        .id = reader.integer(QStringLiteral("id"), 0),
        .meetingId = reader.integer(QStringLiteral("meeting_id"), 0),
        .attendanceNumber = reader.integer(QStringLiteral("attendance_number"), 1),
        .firstName = reader.text(QStringLiteral("first_name")),
        .middleName = reader.optionalText(QStringLiteral("middle_name")),
        .lastName = reader.text(QStringLiteral("last_name")),
        .pollingStationId = reader.optionalInteger(QStringLiteral("polling_station_id")),
        .pollingStationName = reader.optionalText(QStringLiteral("polling_station_name")),
        .stationCode = reader.optionalText(QStringLiteral("station_code")),
        .constituency = reader.optionalText(QStringLiteral("constituency")),
        .ward = reader.optionalText(QStringLiteral("ward")),
        .phoneNumber = reader.text(QStringLiteral("phone_number")),
        .attendanceTimestamp = reader.text(QStringLiteral("attendance_timestamp")),
        .isAttended = parseIsAttended(reader.value(QStringLiteral("is_attended"))),
        .recordedBy = reader.integer(QStringLiteral("recorded_by"), 0),
        .clerkFirstName = reader.optionalText(QStringLiteral("clerk_first_name")),
        .clerkLastName = reader.optionalText(QStringLiteral("clerk_last_name")),
        .notes = reader.optionalText(QStringLiteral("notes")),
    };
    // Every field is still read after an error; finish then drops the built record and hands back
    // the error text.
    return reader.finish(std::move(attendee), error);
}

bool AttendeeModel::parseIsAttended(const QJsonValue& value) {
    // Checked before asText, which would write these as "null".
    if (value.isUndefined() || value.isNull()) {
        return false;
    }
    // Numbers equal to 1 and the text "1" both write as "1".
    const QString text = JsonFieldReader::asText(value);
    // JSON true gives "true" and the number 1 gives "1", so both count. "TRUE" lowers to "true"
    // and counts. The number 2 and the text "yes" do not.
    return text == QLatin1String("1") || text.toLower() == QLatin1String("true");
}
