/*
 * Unit tests for how the user, meeting, attendee and polling station records are read from parsed
 * JSON, written back with toJson, and read as whole lists. Three helpers do the setup: one turns
 * literal bytes into a QJsonValue and aborts the run on bad JSON, one builds a one-key object, and
 * one reads a record or aborts with its error text. A table maps "record.field" names to lambdas
 * that each read one integer field, so a single data-driven test can cover integer parsing across
 * all record types. The other slots check defaults, flags, derived names, exact error messages and
 * written forms.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <functional>
#include <map>

#include "models/attendee_model.h"
#include "models/meeting_model.h"
#include "models/polling_station_model.h"
#include "models/record_list_reader.h"
#include "models/user_model.h"

namespace {

// Records are read from parsed wire bytes, as the backend client hands them over.
QJsonValue wire(const QByteArray& json) {
    // fromJson fills parseError, and any error aborts the whole run with qFatal instead of failing
    // one row, because a malformed literal means the test itself is broken.
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        qFatal("bad test JSON: %s", json.constData());
    }
    // Top-level arrays stay arrays, so the list reader and the "expected an object but received a
    // list" rows get a real array rather than an object.
    return document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
}

// The JSON object {"key": value}, or {} when value is empty.
QJsonValue objectWith(const QString& key, const QByteArray& value) {
    // The value bytes are spliced in raw, so key "id" with value "12" gives {"id": 12} and value
    // "\"12\"" gives the text "12". An empty value gives {}, which the _data tables use for their
    // "missing" rows.
    return value.isEmpty() ? wire("{}") : wire("{\"" + key.toUtf8() + "\": " + value + "}");
}

// Works for any type with a static fromJson(const QJsonValue&, QString*) returning std::optional
// of that type. Use it where reading must succeed; the failure cases call fromJson directly.
template <typename Record>
Record readOrFail(const QJsonValue& json) {
    QString error;
    // fromJson writes the reason into error only when it returns no record, so error is printed
    // only on that path.
    const std::optional<Record> record = Record::fromJson(json, &error);
    if (!record) {
        qFatal("reading failed: %s", qPrintable(error));
    }
    return *record;
}

using IntegerField = std::function<qint64(const QJsonValue&)>;

// Function-local static, built once on first call and shared by every row. The text after the dot
// in each name is the JSON key the test writes, and at() throws for a name missing from the table.
const std::map<QString, IntegerField>& integerFields() {
    static const std::map<QString, IntegerField> fields{
        {"user.id", [](const QJsonValue& j) { return readOrFail<UserModel>(j).id; }},
        {"meeting.id", [](const QJsonValue& j) { return readOrFail<MeetingModel>(j).id; }},
        {"meeting.created_by", [](const QJsonValue& j) { return readOrFail<MeetingModel>(j).createdBy; }},
        {"meeting.attendee_count",
         [](const QJsonValue& j) { return readOrFail<MeetingModel>(j).attendeeCount; }},
        {"meeting.assigned_clerks_count",
         [](const QJsonValue& j) { return readOrFail<MeetingModel>(j).assignedClerksCount; }},
        {"attendee.meeting_id", [](const QJsonValue& j) { return readOrFail<AttendeeModel>(j).meetingId; }},
        {"attendee.attendance_number",
         [](const QJsonValue& j) { return readOrFail<AttendeeModel>(j).attendanceNumber; }},
        {"attendee.recorded_by", [](const QJsonValue& j) { return readOrFail<AttendeeModel>(j).recordedBy; }},
        {"station.id", [](const QJsonValue& j) { return readOrFail<PollingStationModel>(j).id; }},
    };
    return fields;
}

// Holds every attendee key, mixing text ids ("41"), a numeric meeting_id, is_attended as the
// number 1, a null note, a numeric created_at and an unknown "extra" list. All of these must be
// accepted for readOrFail to succeed.
const QByteArray kFullAttendee = R"({
    "id": "41", "meeting_id": 7, "attendance_number": "3", "first_name": "Amina", "middle_name": "Wanjiku",
    "last_name": "Otieno", "polling_station_id": "12", "polling_station_name": "Kibera Primary",
    "station_code": "KB-01", "constituency": "Kibra", "ward": "Laini Saba", "phone_number": "0712345678",
    "attendance_timestamp": "2025-03-05 11:07:00", "is_attended": 1, "recorded_by": "9",
    "clerk_first_name": "Jo", "clerk_last_name": "Mwangi", "notes": null, "created_at": 5, "extra": [1]
})";

}  // namespace

// QTest runs each private slot as a test function, and a slot X that has an X_data companion runs
// once per row of that table.
class DomainRecordsTest : public QObject {
    Q_OBJECT

private slots:
    // Numbers and decimal text give their value, and anything else gives 0. The exception is
    // attendance_number, which falls back to 1, its default in AttendeeModel{}.
    void integerFieldsAcceptNumbersAndDecimalText_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QByteArray>("value");  // empty: key missing
        QTest::addColumn<qint64>("expected");

        QTest::newRow("number") << "user.id" << QByteArray("12") << qint64(12);
        QTest::newRow("text") << "user.id" << QByteArray("\"12\"") << qint64(12);
        // Surrounding blanks are trimmed and a leading minus sign is accepted, so " -4 " reads as
        // -4.
        QTest::newRow("text with blanks and sign") << "meeting.id" << QByteArray("\" -4 \"") << qint64(-4);
        QTest::newRow("non-numeric text") << "user.id" << QByteArray("\"x\"") << qint64(0);
        // A fractional number is rejected outright and gives 0, not the truncated value 3.
        QTest::newRow("real number") << "user.id" << QByteArray("3.5") << qint64(0);
        QTest::newRow("boolean") << "station.id" << QByteArray("true") << qint64(0);
        QTest::newRow("list") << "station.id" << QByteArray("[1]") << qint64(0);
        // Text beyond the qint64 range gives 0 rather than a wrapped or clamped value.
        QTest::newRow("beyond 64 bits")
            << "meeting.created_by" << QByteArray("\"99999999999999999999\"") << qint64(0);
        // This value is one more than 2^53. A double cannot hold it exactly, so the expected
        // result only matches if the text is parsed straight to an integer.
        QTest::newRow("large id") << "meeting.id" << QByteArray("\"9007199254740993\"")
                                  << qint64(9007199254740993);
        QTest::newRow("count as text") << "meeting.attendee_count" << QByteArray("\"abc\"") << qint64(0);
        QTest::newRow("clerk count") << "meeting.assigned_clerks_count" << QByteArray("\"2\"") << qint64(2);
        QTest::newRow("null") << "attendee.meeting_id" << QByteArray("null") << qint64(0);
        QTest::newRow("recorded by") << "attendee.recorded_by" << QByteArray("\"9\"") << qint64(9);
        QTest::newRow("attendance number null")
            << "attendee.attendance_number" << QByteArray("null") << qint64(1);
        QTest::newRow("attendance number missing")
            << "attendee.attendance_number" << QByteArray() << qint64(1);
        QTest::newRow("attendance number text")
            << "attendee.attendance_number" << QByteArray("\"7\"") << qint64(7);
        // Text with trailing junk is rejected as a whole, so "7a" gives the default 1, not 7.
        QTest::newRow("attendance number junk")
            << "attendee.attendance_number" << QByteArray("\"7a\"") << qint64(1);
    }

    void integerFieldsAcceptNumbersAndDecimalText() {
        QFETCH(QString, field);
        QFETCH(QByteArray, value);
        QFETCH(qint64, expected);
        // section(…, 1) keeps the text after the first dot. For example,
        // "meeting.assigned_clerks_count" gives the key "assigned_clerks_count".
        const QString key = field.section(QLatin1Char('.'), 1);
        // Looks up the reader lambda by field name and feeds it the one-key object built from the
        // row.
        QCOMPARE(integerFields().at(field)(objectWith(key, value)), expected);
    }

    // Qt's JSON reader keeps a whole-valued real such as 3.0 as the integer 3, so it cannot be told apart.
    void wholeValuedRealReadsAsInteger() {
        QCOMPARE(readOrFail<UserModel>(wire(R"({"id": 3.0})")).id, qint64(3));
    }

    // pollingStationId is a std::optional. It is set only for a number or decimal text, and empty
    // text, non-numeric text, null and a missing key all leave it empty rather than 0.
    void pollingStationIdIsOptional_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("present");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("number") << QByteArray("5") << true << qint64(5);
        QTest::newRow("text") << QByteArray("\"5\"") << true << qint64(5);
        QTest::newRow("empty text") << QByteArray("\"\"") << false << qint64(0);
        QTest::newRow("non-numeric text") << QByteArray("\"abc\"") << false << qint64(0);
        QTest::newRow("null") << QByteArray("null") << false << qint64(0);
        QTest::newRow("missing") << QByteArray() << false << qint64(0);
    }

    void pollingStationIdIsOptional() {
        QFETCH(QByteArray, value);
        QFETCH(bool, present);
        QFETCH(qint64, expected);
        const auto id = readOrFail<AttendeeModel>(objectWith("polling_station_id", value)).pollingStationId;
        QCOMPARE(id.has_value(), present);
        // The value is compared only when present, because dereferencing an empty optional is
        // undefined.
        if (present) {
            QCOMPARE(*id, expected);
        }
    }

    // The user's flags accept only true and the number 1; attendance also accepts "1" and "true" text.
    void flagsFollowTheirOwnRules_data() {
        // userFlag is expected from both is_active and mfa_enabled, and attended from is_attended.
        // The number 2 is false for both, so only exactly 1 counts as a true number, and "TrUe"
        // shows the text match ignores case.
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("userFlag");
        QTest::addColumn<bool>("attended");
        QTest::newRow("true") << QByteArray("true") << true << true;
        QTest::newRow("1") << QByteArray("1") << true << true;
        QTest::newRow("text 1") << QByteArray("\"1\"") << false << true;
        QTest::newRow("text true") << QByteArray("\"true\"") << false << true;
        QTest::newRow("text TrUe") << QByteArray("\"TrUe\"") << false << true;
        QTest::newRow("false") << QByteArray("false") << false << false;
        QTest::newRow("0") << QByteArray("0") << false << false;
        QTest::newRow("text 0") << QByteArray("\"0\"") << false << false;
        QTest::newRow("yes") << QByteArray("\"yes\"") << false << false;
        QTest::newRow("2") << QByteArray("2") << false << false;
        QTest::newRow("null") << QByteArray("null") << false << false;
        QTest::newRow("missing") << QByteArray() << false << false;
    }

    // Each row is checked against three record fields and against the static parseIsAttended.
    void flagsFollowTheirOwnRules() {
        QFETCH(QByteArray, value);
        QFETCH(bool, userFlag);
        QFETCH(bool, attended);
        QCOMPARE(readOrFail<UserModel>(objectWith("is_active", value)).isActive, userFlag);
        QCOMPARE(readOrFail<UserModel>(objectWith("mfa_enabled", value)).mfaEnabled, userFlag);
        QCOMPARE(readOrFail<AttendeeModel>(objectWith("is_attended", value)).isAttended, attended);
        // The toggle answer's "is_attended" goes through the same rule.
        QCOMPARE(AttendeeModel::parseIsAttended(objectWith("is_attended", value).toObject()["is_attended"]),
                 attended);
    }

    // The first object is empty and the second sets every listed key to null. Each JSON goes to
    // all four readers, which ignore keys they do not use, so null must behave exactly like a
    // missing key.
    void missingAndNullValuesTakeDefaults() {
        for (const QByteArray& json : {QByteArray("{}"), QByteArray(R"({"username": null, "role": null,
                "phone_number": null, "title": null, "status": null, "description": null, "meeting_date": null,
                "assigned_clerks": null, "first_name": null, "middle_name": null, "name": null,
                "county": null})")}) {
            const UserModel user = readOrFail<UserModel>(wire(json));
            // Comparing with a value-initialised record checks every field at once against its
            // default member initialiser.
            QCOMPARE(user, UserModel{});
            // The role default is "data_clerk", not empty text, so a user read without a role gets
            // that role.
            QCOMPARE(user.role, "data_clerk");
            QVERIFY(!user.phoneNumber);

            const MeetingModel meeting = readOrFail<MeetingModel>(wire(json));
            QCOMPARE(meeting, MeetingModel{});
            // Status defaults to "open", so a meeting read without a status counts as open.
            QCOMPARE(meeting.status, "open");
            QVERIFY(meeting.isOpen());
            // meetingDate defaults to empty text rather than being optional.
            QCOMPARE(meeting.meetingDate, "");
            QVERIFY(!meeting.assignedClerks);

            const AttendeeModel attendee = readOrFail<AttendeeModel>(wire(json));
            QCOMPARE(attendee, AttendeeModel{});
            // attendanceNumber defaults to 1, the same fallback the integer table expects for
            // null, missing and junk values.
            QCOMPARE(attendee.attendanceNumber, qint64(1));
            QCOMPARE(attendee.attendanceTimestamp, "");

            QCOMPARE(readOrFail<PollingStationModel>(wire(json)), PollingStationModel{});
        }
    }

    // Text ids such as "41" and "9" arrive as integers, and the optional fields compare as filled
    // optionals.
    void fullAttendeeIsReadFieldByField() {
        const AttendeeModel a = readOrFail<AttendeeModel>(wire(kFullAttendee));
        QCOMPARE(a.id, qint64(41));
        QCOMPARE(a.meetingId, qint64(7));
        QCOMPARE(a.attendanceNumber, qint64(3));
        QCOMPARE(a.firstName, "Amina");
        QCOMPARE(a.middleName, std::optional<QString>("Wanjiku"));
        QCOMPARE(a.lastName, "Otieno");
        QCOMPARE(a.pollingStationId, std::optional<qint64>(12));
        QCOMPARE(a.pollingStationName, std::optional<QString>("Kibera Primary"));
        QCOMPARE(a.stationCode, std::optional<QString>("KB-01"));
        QCOMPARE(a.constituency, std::optional<QString>("Kibra"));
        QCOMPARE(a.ward, std::optional<QString>("Laini Saba"));
        QCOMPARE(a.phoneNumber, "0712345678");
        QCOMPARE(a.attendanceTimestamp, "2025-03-05 11:07:00");
        QVERIFY(a.isAttended);
        QCOMPARE(a.recordedBy, qint64(9));
        QCOMPARE(a.clerkFirstName, std::optional<QString>("Jo"));
        QCOMPARE(a.clerkLastName, std::optional<QString>("Mwangi"));
        // A null note reads as an empty optional, not as empty text.
        QVERIFY(!a.notes);
        // fullName joins the first, middle and last names with single spaces.
        QCOMPARE(a.fullName(), "Amina Wanjiku Otieno");
        // recordedByName is built from the clerk's first and last names.
        QCOMPARE(a.recordedByName(), "Jo Mwangi");
    }

    // copyWith takes only the new attendance flag. Flipping it back must give a record equal to
    // the original, which shows that no other field changes.
    void copyWithReplacesOnlyAttendance() {
        const AttendeeModel original = readOrFail<AttendeeModel>(wire(kFullAttendee));
        const AttendeeModel copy = original.copyWith(false);
        QVERIFY(!copy.isAttended);
        QVERIFY(copy != original);
        QCOMPARE(copy.copyWith(true), original);
    }

    // In these rows, text is cut at a 'T' separator but kept whole when the separator is a blank.
    // A number turns into its decimal text, and null or missing gives empty text.
    void meetingDateKeepsTheDatePart_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("timestamp") << QByteArray("\"2025-03-05T00:00:00.000Z\"") << "2025-03-05";
        QTest::newRow("date only") << QByteArray("\"2025-03-05\"") << "2025-03-05";
        QTest::newRow("blank separator") << QByteArray("\"2025-03-05 10:00:00\"") << "2025-03-05 10:00:00";
        QTest::newRow("number") << QByteArray("20250305") << "20250305";
        QTest::newRow("null") << QByteArray("null") << "";
        QTest::newRow("missing") << QByteArray() << "";
    }

    void meetingDateKeepsTheDatePart() {
        QFETCH(QByteArray, value);
        QFETCH(QString, expected);
        QCOMPARE(readOrFail<MeetingModel>(objectWith("meeting_date", value)).meetingDate, expected);
    }

    // An empty user's fullName is a single space, so the first and last names are joined without
    // trimming.
    void derivedNames() {
        QCOMPARE(UserModel{}.fullName(), " ");
        // The designated initialisers leave every other field at its default.
        QCOMPARE((UserModel{.firstName = "Ann", .lastName = "Lee"}).fullName(), "Ann Lee");

        const auto attendee = [](const QByteArray& json) { return readOrFail<AttendeeModel>(wire(json)); };
        // The attendee's fullName skips a middle name that is empty or missing, so no double space
        // appears.
        QCOMPARE(attendee(R"({"first_name": "Ann", "middle_name": "", "last_name": "Lee"})").fullName(),
                 "Ann Lee");
        QCOMPARE(attendee(R"({"first_name": "Ann", "last_name": "Lee"})").fullName(), "Ann Lee");
        // recordedByName uses whichever clerk name is present and gives empty text when neither is
        // present.
        QCOMPARE(attendee(R"({"clerk_last_name": "Mwangi"})").recordedByName(), "Mwangi");
        QCOMPARE(attendee(R"({"clerk_first_name": "Jo"})").recordedByName(), "Jo");
        QCOMPARE(attendee("{}").recordedByName(), "");

        QVERIFY(!readOrFail<MeetingModel>(wire(R"({"status": "closed"})")).isOpen());
        // isOpen is a case-sensitive match, so "OPEN" does not count as open.
        QVERIFY(!readOrFail<MeetingModel>(wire(R"({"status": "OPEN"})")).isOpen());
    }

    // assigned_clerks is kept as the raw QJsonArray. Items with different keys and text ids stay
    // exactly as received.
    void meetingKeepsItsClerkListAsReceived() {
        const MeetingModel meeting = readOrFail<MeetingModel>(
            wire(R"({"assigned_clerks": [{"id": 4}, {"user_id": "5", "first_name": "Jo"}]})"));
        QCOMPARE(meeting.assignedClerks, std::optional<QJsonArray>(wire(R"([{"id": 4}, {"user_id": "5",
            "first_name": "Jo"}])")
                                                                       .toArray()));
    }

    // The error format is: Invalid <record> data: "<key>" should be <kind> but is <kind>. A
    // non-object input gives "expected an object but received <kind>" instead.
    void valueOfTheWrongKindFailsReading_data() {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("expectedError");

        QTest::newRow("user name as number")
            << "user" << QByteArray(R"({"username": 42})")
            << R"(Invalid user data: "username" should be text but is a number.)";
        QTest::newRow("user phone as boolean")
            << "user" << QByteArray(R"({"phone_number": true})")
            << R"(Invalid user data: "phone_number" should be text but is a boolean.)";
        QTest::newRow("user role as list") << "user" << QByteArray(R"({"role": ["admin"]})")
                                           << R"(Invalid user data: "role" should be text but is a list.)";
        QTest::newRow("meeting description as number")
            << "meeting" << QByteArray(R"({"description": 5})")
            << R"(Invalid meeting data: "description" should be text but is a number.)";
        QTest::newRow("meeting clerks as text")
            << "meeting" << QByteArray(R"({"assigned_clerks": "4,5"})")
            << R"(Invalid meeting data: "assigned_clerks" should be a list but is text.)";
        // A meeting rejects a numeric created_at even though the attendee accepts one in
        // kFullAttendee.
        QTest::newRow("meeting created_at as number")
            << "meeting" << QByteArray(R"({"created_at": 1741172820})")
            << R"(Invalid meeting data: "created_at" should be text but is a number.)";
        QTest::newRow("meeting creator name as object")
            << "meeting" << QByteArray(R"({"creator_first_name": {}})")
            << R"(Invalid meeting data: "creator_first_name" should be text but is an object.)";
        QTest::newRow("meeting closed_at as boolean")
            << "meeting" << QByteArray(R"({"closed_at": false, "creator_last_name": 1})")
            << R"(Invalid meeting data: "creator_last_name" should be text but is a number.)";
        // A valid first_name does not save the record; one mistyped key fails the whole read.
        QTest::newRow("attendee notes as number")
            << "attendee" << QByteArray(R"({"first_name": "A", "notes": 1})")
            << R"(Invalid attendee data: "notes" should be text but is a number.)";
        QTest::newRow("attendee phone as number")
            << "attendee" << QByteArray(R"({"phone_number": 712345678})")
            << R"(Invalid attendee data: "phone_number" should be text but is a number.)";
        QTest::newRow("station name as number")
            << "station" << QByteArray(R"({"name": 7})")
            << R"(Invalid polling station data: "name" should be text but is a number.)";
        QTest::newRow("station as list")
            << "station" << QByteArray("[1, 2]")
            << "Invalid polling station data: expected an object but received a list.";
        QTest::newRow("user as list")
            << "user" << QByteArray("[]") << "Invalid user data: expected an object but received a list.";
    }

    // Each record kind is read directly through fromJson, because readOrFail would abort on the
    // expected failure.
    void valueOfTheWrongKindFailsReading() {
        QFETCH(QString, record);
        QFETCH(QByteArray, json);
        QFETCH(QString, expectedError);
        QString error;
        bool read = true;
        if (record == "user") {
            read = UserModel::fromJson(wire(json), &error).has_value();
        } else if (record == "meeting") {
            read = MeetingModel::fromJson(wire(json), &error).has_value();
        } else if (record == "attendee") {
            read = AttendeeModel::fromJson(wire(json), &error).has_value();
        } else {
            read = PollingStationModel::fromJson(wire(json), &error).has_value();
        }
        QVERIFY(!read);
        // The error text must match exactly, including its quotes and final full stop.
        QCOMPARE(error, expectedError);
    }

    // When no error pointer is passed, fromJson must still return an empty optional. QJsonValue()
    // is a JSON null.
    void readingANonObjectWithoutErrorTextStillFails() {
        QVERIFY(!UserModel::fromJson(QJsonValue("text")));
        QVERIFY(!MeetingModel::fromJson(QJsonValue()));
    }

    // Unknown keys are ignored even when they hold a nested object, and text timestamps are
    // accepted.
    void unknownKeysAndTextTimestampsAreIgnored() {
        const auto meeting = MeetingModel::fromJson(wire(R"({"id": 2, "created_at": "2025-03-01T10:00:00Z",
            "closed_at": null, "creator_first_name": "Ann", "unknown": 5, "location": {"x": 1}})"));
        QVERIFY(meeting);
        QCOMPARE(meeting->id, qint64(2));
    }

    void writtenForms() {
        // mfaEnabled is set but does not appear in the expected written form, so toJson leaves it
        // out. An unset phone number is written as null.
        const UserModel user{.id = 3,
                             .username = "ann",
                             .email = "ann@example.org",
                             .firstName = "Ann",
                             .lastName = "Lee",
                             .role = "admin",
                             .isActive = true,
                             .mfaEnabled = true};
        // QJsonObject equality compares keys and values regardless of order, so the written object
        // must have exactly these keys.
        QCOMPARE(user.toJson(), wire(R"({"id": 3, "username": "ann", "email": "ann@example.org",
            "phone_number": null, "first_name": "Ann", "last_name": "Lee", "role": "admin",
            "is_active": true})")
                                    .toObject());

        // The id is read from text and written as a number. The written date keeps only its date
        // part, and the counts and clerk list are dropped from the written form.
        const MeetingModel meeting = readOrFail<MeetingModel>(wire(R"({"id": "8", "title": "AGM",
            "venue": "Hall", "meeting_date": "2025-03-05T00:00:00.000Z", "status": "closed", "created_by": 2,
            "attendee_count": 40, "assigned_clerks_count": 1, "assigned_clerks": [{"id": 4}]})"));
        QCOMPARE(meeting.toJson(), wire(R"({"id": 8, "title": "AGM", "description": null, "venue": "Hall",
            "meeting_date": "2025-03-05", "status": "closed", "created_by": 2})")
                                       .toObject());

        // A polling station round-trips exactly, including its null ward.
        const QJsonValue stationJson = wire(R"({"id": 6, "station_code": "KB-01", "name": "Kibera Primary",
            "constituency": "Kibra", "ward": null, "county": "Nairobi"})");
        const PollingStationModel station = readOrFail<PollingStationModel>(stationJson);
        QCOMPARE(station.toJson(), stationJson.toObject());
    }

    // RecordListReader::read returns an optional list, reading each item with that record's
    // fromJson.
    void listsAreReadItemByItem() {
        QString error;
        const auto meetings = RecordListReader::read<MeetingModel>(
            wire(R"([{"id": 1, "title": "A"}, {"id": "2", "title": "B"}])"), &error);
        // On failure, QVERIFY2 prints the reader's error text.
        QVERIFY2(meetings, qPrintable(error));
        QCOMPARE(meetings->size(), 2);
        QCOMPARE(meetings->at(0).title, "A");
        QCOMPARE(meetings->at(1).id, qint64(2));

        // The error pointer may be omitted. An empty array gives a present, empty list, so it is
        // dereferenced directly.
        QVERIFY(RecordListReader::read<UserModel>(wire("[]"))->isEmpty());

        // A non-array input fails with a list-level message instead of a record message.
        QVERIFY(!RecordListReader::read<MeetingModel>(wire(R"({"id": 1})"), &error));
        QCOMPARE(error, "Invalid list data: expected a list but received an object.");

        // One bad item fails the whole list, and the error is that item's own message.
        QVERIFY(!RecordListReader::read<UserModel>(wire(R"([{"id": 1}, {"email": 5}])"), &error));
        QCOMPARE(error, R"(Invalid user data: "email" should be text but is a number.)");

        // A non-object item fails with the record's "expected an object" message, naming the
        // received kind.
        QVERIFY(!RecordListReader::read<PollingStationModel>(wire(R"([{"id": 1}, 7])"), &error));
        QCOMPARE(error, "Invalid polling station data: expected an object but received a number.");
    }
};

// Generates main with a QCoreApplication and runs every slot of DomainRecordsTest.
QTEST_GUILESS_MAIN(DomainRecordsTest)
#include "domain_records_test.moc"
