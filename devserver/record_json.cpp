/*
 * Converts database rows into the JSON objects the API returns, using fixed SELECT texts whose
 * column names the converters read back by name. Callers append WHERE, ORDER BY and LIMIT to a
 * select constant, step the query, and pass each row to the matching converter. The ById helpers
 * do this for a single id and return an empty object when no row matches. Nullable columns become
 * JSON null, and integer flag columns become booleans by comparing them with 1.
 */
#include "record_json.h"

#include "database.h"

#include <QSqlQuery>
#include <QVariant>

namespace {

// SQL NULL becomes JSON null. Any other value, including empty text, becomes a string.
QJsonValue textOrNull(const QVariant& value) {
    return value.isNull() ? QJsonValue(QJsonValue::Null) : QJsonValue(value.toString());
}

// Same as textOrNull, but a non-null value becomes a 64-bit integer.
QJsonValue idOrNull(const QVariant& value) {
    return value.isNull() ? QJsonValue(QJsonValue::Null) : QJsonValue(value.toLongLong());
}

// Looks columns up by name, so each converter depends on the select naming or aliasing its columns
// exactly. A name the select lacks yields an invalid QVariant, which converts to empty text or 0.
QVariant col(const QSqlQuery& row, const char* name) {
    return row.value(QLatin1String(name));
}

}  // namespace

// The select has no table alias, so appended conditions use bare column names. It selects no
// password column, so user() never outputs one.
const QString RecordJson::kUserSelect = QStringLiteral(
    "SELECT id, username, email, phone_number, first_name, last_name, role, is_active, mfa_enabled,"
    " created_at, last_login_at FROM users");

// The left join keeps meetings whose creator row is missing, with null creator names. Three
// correlated subqueries recompute the counts for every row. Appended conditions must qualify
// columns with m., because the joined users table also has columns such as id.
const QString RecordJson::kMeetingSelect = QStringLiteral(
    "SELECT m.id, m.title, m.description, m.venue, m.meeting_date, m.status, m.created_by, m.created_at,"
    " m.closed_at, u.first_name AS creator_first_name, u.last_name AS creator_last_name,"
    " (SELECT COUNT(*) FROM attendees a WHERE a.meeting_id = m.id) AS attendee_count,"
    " (SELECT COUNT(*) FROM attendees a WHERE a.meeting_id = m.id AND a.is_attended = 1) AS attended_count,"
    " (SELECT COUNT(*) FROM meeting_clerks c WHERE c.meeting_id = m.id) AS assigned_clerks_count"
    " FROM meetings m LEFT JOIN users u ON u.id = m.created_by");

// Both joins are left joins, so attendees with no station or no recorder still appear, with those
// fields null.
const QString RecordJson::kAttendeeSelect = QStringLiteral(
    "SELECT a.id, a.meeting_id, a.attendance_number, a.first_name, a.middle_name, a.last_name,"
    " a.polling_station_id, s.name AS polling_station_name, s.station_code, s.constituency, s.ward,"
    " a.phone_number, a.notes, a.is_attended, a.attendance_timestamp, a.recorded_by,"
    " r.first_name AS clerk_first_name, r.last_name AS clerk_last_name, a.created_at, a.updated_at"
    " FROM attendees a LEFT JOIN polling_stations s ON s.id = a.polling_station_id"
    " LEFT JOIN users r ON r.id = a.recorded_by");

// Unaliased like the user select, so conditions use bare column names.
const QString RecordJson::kStationSelect = QStringLiteral(
    "SELECT id, station_code, name, constituency, ward, county, created_at, updated_at FROM "
    "polling_stations");

// is_active and mfa_enabled are true only when the stored value is exactly 1. A phone_number of
// NULL becomes null rather than empty text.
QJsonObject RecordJson::user(const QSqlQuery& row) {
    return {{QStringLiteral("id"), col(row, "id").toLongLong()},
            {QStringLiteral("username"), col(row, "username").toString()},
            {QStringLiteral("email"), col(row, "email").toString()},
            {QStringLiteral("phone_number"), textOrNull(col(row, "phone_number"))},
            {QStringLiteral("first_name"), col(row, "first_name").toString()},
            {QStringLiteral("last_name"), col(row, "last_name").toString()},
            {QStringLiteral("role"), col(row, "role").toString()},
            {QStringLiteral("is_active"), col(row, "is_active").toInt() == 1},
            {QStringLiteral("mfa_enabled"), col(row, "mfa_enabled").toInt() == 1},
            {QStringLiteral("created_at"), textOrNull(col(row, "created_at"))},
            {QStringLiteral("last_login_at"), textOrNull(col(row, "last_login_at"))}};
}

// The clerk array is supplied by the caller because the row does not carry it. The list route
// passes an empty array and then overwrites the field.
QJsonObject RecordJson::meeting(const QSqlQuery& row, const QJsonArray& assignedClerks) {
    return {{QStringLiteral("id"), col(row, "id").toLongLong()},
            {QStringLiteral("title"), col(row, "title").toString()},
            {QStringLiteral("description"), textOrNull(col(row, "description"))},
            {QStringLiteral("venue"), col(row, "venue").toString()},
            {QStringLiteral("meeting_date"), col(row, "meeting_date").toString()},
            {QStringLiteral("status"), col(row, "status").toString()},
            {QStringLiteral("created_by"), idOrNull(col(row, "created_by"))},
            {QStringLiteral("creator_first_name"), textOrNull(col(row, "creator_first_name"))},
            {QStringLiteral("creator_last_name"), textOrNull(col(row, "creator_last_name"))},
            {QStringLiteral("created_at"), textOrNull(col(row, "created_at"))},
            {QStringLiteral("closed_at"), textOrNull(col(row, "closed_at"))},
            {QStringLiteral("attendee_count"), col(row, "attendee_count").toLongLong()},
            {QStringLiteral("attended_count"), col(row, "attended_count").toLongLong()},
            {QStringLiteral("assigned_clerks_count"), col(row, "assigned_clerks_count").toLongLong()},
            {QStringLiteral("assigned_clerks"), assignedClerks}};
}

// Unlike user(), phone_number here is plain text, so a NULL becomes empty text instead of null.
QJsonObject RecordJson::attendee(const QSqlQuery& row) {
    return {{QStringLiteral("id"), col(row, "id").toLongLong()},
            {QStringLiteral("meeting_id"), col(row, "meeting_id").toLongLong()},
            {QStringLiteral("attendance_number"), col(row, "attendance_number").toLongLong()},
            {QStringLiteral("first_name"), col(row, "first_name").toString()},
            {QStringLiteral("middle_name"), textOrNull(col(row, "middle_name"))},
            {QStringLiteral("last_name"), col(row, "last_name").toString()},
            {QStringLiteral("polling_station_id"), idOrNull(col(row, "polling_station_id"))},
            {QStringLiteral("polling_station_name"), textOrNull(col(row, "polling_station_name"))},
            {QStringLiteral("station_code"), textOrNull(col(row, "station_code"))},
            {QStringLiteral("constituency"), textOrNull(col(row, "constituency"))},
            {QStringLiteral("ward"), textOrNull(col(row, "ward"))},
            {QStringLiteral("phone_number"), col(row, "phone_number").toString()},
            {QStringLiteral("notes"), textOrNull(col(row, "notes"))},
            {QStringLiteral("is_attended"), col(row, "is_attended").toInt() == 1},
            {QStringLiteral("attendance_timestamp"), textOrNull(col(row, "attendance_timestamp"))},
            {QStringLiteral("recorded_by"), idOrNull(col(row, "recorded_by"))},
            {QStringLiteral("clerk_first_name"), textOrNull(col(row, "clerk_first_name"))},
            {QStringLiteral("clerk_last_name"), textOrNull(col(row, "clerk_last_name"))},
            {QStringLiteral("created_at"), textOrNull(col(row, "created_at"))},
            {QStringLiteral("updated_at"), textOrNull(col(row, "updated_at"))}};
}

// station_code and name are read as plain text. The location and time columns are nullable.
QJsonObject RecordJson::station(const QSqlQuery& row) {
    return {{QStringLiteral("id"), col(row, "id").toLongLong()},
            {QStringLiteral("station_code"), col(row, "station_code").toString()},
            {QStringLiteral("name"), col(row, "name").toString()},
            {QStringLiteral("constituency"), textOrNull(col(row, "constituency"))},
            {QStringLiteral("ward"), textOrNull(col(row, "ward"))},
            {QStringLiteral("county"), textOrNull(col(row, "county"))},
            {QStringLiteral("created_at"), textOrNull(col(row, "created_at"))},
            {QStringLiteral("updated_at"), textOrNull(col(row, "updated_at"))}};
}

// Runs one query per meeting. The inner join drops assignments whose user row no longer exists.
// Sorting by first name, last name and then id gives a fixed order even when names repeat.
QJsonArray RecordJson::assignedClerks(Database& db, qint64 meetingId) {
    QSqlQuery row =
        db.run(QStringLiteral("SELECT u.id, u.first_name, u.last_name, u.username, u.email, u.phone_number,"
                              " u.is_active, c.assigned_at FROM meeting_clerks c"
                              " JOIN users u ON u.id = c.user_id WHERE c.meeting_id = ?"
                              " ORDER BY u.first_name, u.last_name, u.id"),
               {meetingId});
    QJsonArray clerks;
    while (row.next()) {
        // Both id and user_id carry the user's id, since no separate assignment id is selected.
        clerks.append(QJsonObject{{QStringLiteral("id"), col(row, "id").toLongLong()},
                                  {QStringLiteral("user_id"), col(row, "id").toLongLong()},
                                  {QStringLiteral("first_name"), col(row, "first_name").toString()},
                                  {QStringLiteral("last_name"), col(row, "last_name").toString()},
                                  {QStringLiteral("username"), col(row, "username").toString()},
                                  {QStringLiteral("email"), col(row, "email").toString()},
                                  {QStringLiteral("phone_number"), textOrNull(col(row, "phone_number"))},
                                  {QStringLiteral("is_active"), col(row, "is_active").toInt() == 1},
                                  {QStringLiteral("assigned_at"), textOrNull(col(row, "assigned_at"))}});
    }
    return clerks;
}

// Returns an empty object for an unknown id, so callers must check the result.
QJsonObject RecordJson::userById(Database& db, qint64 id) {
    QSqlQuery row = db.run(kUserSelect + QStringLiteral(" WHERE id = ?"), {id});
    return row.next() ? user(row) : QJsonObject();
}

// Runs two queries, one for the meeting row and one for its clerks. The clerk query is skipped
// when the id matches no meeting.
QJsonObject RecordJson::meetingById(Database& db, qint64 id) {
    QSqlQuery row = db.run(kMeetingSelect + QStringLiteral(" WHERE m.id = ?"), {id});
    if (!row.next())
        return {};
    return meeting(row, assignedClerks(db, id));
}
