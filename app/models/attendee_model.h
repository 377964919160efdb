#pragma once

#include <QJsonValue>
#include <QString>
#include <optional>

// A person registered at a meeting, as the backend sends it. A value record: the only change ever made is
// a new attendance state, through copyWith, and the controller replaces the row with the copy.
// Every field has an initialiser so that designated initialisers may name only the fields they set.
struct AttendeeModel {
    qint64 id = 0;
    qint64 meetingId = 0;
    qint64 attendanceNumber = 1;  // the running number within the meeting
    QString firstName{};
    std::optional<QString> middleName{};
    QString lastName{};
    std::optional<qint64> pollingStationId{};
    std::optional<QString> pollingStationName{};
    std::optional<QString> stationCode{};
    std::optional<QString> constituency{};
    std::optional<QString> ward{};
    QString phoneNumber{};
    QString attendanceTimestamp{};  // as the backend writes it; shown through StringFormatter
    bool isAttended = false;
    qint64 recordedBy = 0;  // the user who recorded attendance
    std::optional<QString> clerkFirstName{};
    std::optional<QString> clerkLastName{};
    std::optional<QString> notes{};

    // First, middle (when present and not empty) and last name, separated by single blanks.
    QString fullName() const;

    // The recording clerk's first and last name without surrounding blanks; "" when neither is known.
    QString recordedByName() const;

    // This attendee with only the attendance state replaced.
    AttendeeModel copyWith(bool newIsAttended) const;

    // The record, or none with a readable reason in *error when a text field holds another kind of value
    // or the value is not an object.
    static std::optional<AttendeeModel> fromJson(const QJsonValue& json, QString* error = nullptr);

    // The backend's many spellings of "present": true, 1, "1" and "true" in any letter case. Anything
    // else, including a missing value or null, is absent.
    static bool parseIsAttended(const QJsonValue& value);

    bool operator==(const AttendeeModel&) const = default;
};
