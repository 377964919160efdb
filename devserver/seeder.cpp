/*
 * Writes a fixed demonstration data set into an empty database inside one transaction. seed() adds
 * four accounts first, then the station table, then meetings. Each meeting gets its attendees
 * right after it is inserted, and clerk assignments come last. The "large" kind adds generated
 * stations, branch meetings and one big rally on top. Attendee details come from QRandomGenerator
 * instances seeded from m_nameSeed, which rises by one per addAttendees call. The same call order
 * therefore always produces the same rows.
 */
#include "seeder.h"

#include "database.h"
#include "password_hasher.h"
#include "transaction.h"

#include <QRandomGenerator>
#include <QStringList>
#include <utility>

namespace {

// Names are picked by index from these lists. Reordering or extending a list changes every seeded
// attendee.
const QStringList kFirstNames{
    QStringLiteral("Mary"),   QStringLiteral("John"),   QStringLiteral("Aisha"), QStringLiteral("Peter"),
    QStringLiteral("Grace"),  QStringLiteral("Samuel"), QStringLiteral("Faith"), QStringLiteral("Joseph"),
    QStringLiteral("Esther"), QStringLiteral("Daniel"), QStringLiteral("Ruth"),  QStringLiteral("Michael"),
    QStringLiteral("Lucy"),   QStringLiteral("George"), QStringLiteral("Naomi"), QStringLiteral("Paul")};
// The empty entries stand for "no middle name" and are stored as NULL. Three of the seven draws
// give no middle name.
const QStringList kMiddleNames{
    QString(), QStringLiteral("Wanjiku"), QString(), QStringLiteral("Otieno"), QStringLiteral("Ann"),
    QString(), QStringLiteral("Kiprono")};
const QStringList kLastNames{QStringLiteral("Kamau"),  QStringLiteral("Otieno"),  QStringLiteral("Mwangi"),
                             QStringLiteral("Njeri"),  QStringLiteral("Wafula"),  QStringLiteral("Chebet"),
                             QStringLiteral("Mutua"),  QStringLiteral("Achieng"), QStringLiteral("Kiptoo"),
                             QStringLiteral("Wambui"), QStringLiteral("Omondi"),  QStringLiteral("Nyambura")};

struct StationSeed {
    const char* code;
    const char* name;
    const char* constituency;
    const char* ward;
    const char* county;
};

// An empty string in constituency, ward or county is stored as NULL through orNull, so the last
// two stations exercise missing location fields.
const StationSeed kStations[] = {
    {"PS-001", "Riverside Primary School", "Central", "Riverside", "Lakeside"},
    {"PS-002", "Hilltop Community Hall", "Central", "Hilltop", "Lakeside"},
    {"PS-003", "Market Square Social Hall", "Central", "Market", "Lakeside"},
    {"PS-004", "St. Mary's Secondary School", "North", "Greenfield", "Lakeside"},
    {"PS-005", "Greenfield Primary School", "North", "Greenfield", "Lakeside"},
    {"PS-006", "Kisima Chief's Camp", "North", "Kisima", "Lakeside"},
    {"PS-007", "Bahari Youth Centre", "East", "Bahari", "Coastline"},
    {"PS-008", "Mnazi Primary School", "East", "Mnazi", "Coastline"},
    {"PS-009", "Old Town Library", "East", "Old Town", "Coastline"},
    {"PS-010", "Valley View Academy", "West", "Valley", "Highlands"},
    {"PS-011", "Tea Estate Social Hall", "West", "Estate", ""},
    {"PS-012", "Highlands Polytechnic", "West", "", ""},
};

// Turns an empty C string into a NULL value and anything else into UTF-8 text.
QVariant orNull(const char* text) {
    return *text ? QVariant(QString::fromUtf8(text)) : QVariant();
}

}  // namespace

// `now` is the already formatted timestamp written to every created_at, updated_at, closed_at and
// attendance time. `today` anchors the meeting dates.
Seeder::Seeder(Database& db, QDate today, QString now) : m_db(db), m_today(today), m_now(std::move(now)) {}

// Nothing is written unless m_db.isEmpty() holds. The caller gets false without any insert being
// attempted.
bool Seeder::seed(const QString& kind, const QString& password) {
    if (!m_db.isEmpty())
        return false;
    // One hash per account: each gets its own salt even though the demo password is shared.
    Transaction tx(m_db);
    // superadmin and clerk2 are created with MFA off. admin has MFA on with e-mail delivery. clerk
    // has MFA on without it.
    const qint64 superAdmin =
        addUser(QStringLiteral("superadmin"), QStringLiteral("Amina"), QStringLiteral("Odhiambo"),
                QStringLiteral("super_admin"), QStringLiteral("0700000001"), false, false,
                PasswordHasher::hash(password));
    const qint64 admin = addUser(QStringLiteral("admin"), QStringLiteral("Brian"), QStringLiteral("Kamau"),
                                 QStringLiteral("admin"), QStringLiteral("0711000002"), true, true,
                                 PasswordHasher::hash(password));
    const qint64 clerk = addUser(QStringLiteral("clerk"), QStringLiteral("Cynthia"),
                                 QStringLiteral("Achieng"), QStringLiteral("data_clerk"),
                                 QStringLiteral("0722000003"), true, false, PasswordHasher::hash(password));
    const qint64 clerk2 = addUser(QStringLiteral("clerk2"), QStringLiteral("David"), QStringLiteral("Mwangi"),
                                  QStringLiteral("data_clerk"), QStringLiteral("0733000004"), false, false,
                                  PasswordHasher::hash(password));
    // Stations must exist before the meetings, because attendees take their station ids from the
    // lowest station id onward.
    addStations();
    addDemoMeetings(superAdmin, admin, clerk, clerk2);
    // Any kind other than "large" seeds only the demo set.
    if (kind == QLatin1String("large"))
        addLargeData(admin, clerk);
    tx.commit();
    return true;
}

// The e-mail address is the username plus a fixed test domain. Every account is inserted as active
// with mfa_sms set to 1, and both timestamps take m_now.
qint64 Seeder::addUser(const QString& username, const QString& first, const QString& last,
                       const QString& role, const QString& phone, bool mfa, bool mfaEmail,
                       const QString& passwordHash) {
    return m_db.insert(
        QStringLiteral(
            "INSERT INTO users(username, email, phone_number, first_name, last_name, role, password_hash,"
            " is_active, mfa_enabled, mfa_email, mfa_sms, created_at, updated_at)"
            " VALUES(?, ?, ?, ?, ?, ?, ?, 1, ?, ?, 1, ?, ?)"),
        {username, username + QStringLiteral("@rollvane.test"), phone, first, last, role, passwordHash,
         mfa ? 1 : 0, mfaEmail ? 1 : 0, m_now, m_now});
}

void Seeder::addStations() {
    for (const StationSeed& s : kStations) {
        m_db.run(
            QStringLiteral(
                "INSERT INTO polling_stations(station_code, name, constituency, ward, county, created_at,"
                " updated_at) VALUES(?, ?, ?, ?, ?, ?, ?)"),
            {QString::fromUtf8(s.code), QString::fromUtf8(s.name), orNull(s.constituency), orNull(s.ward),
             orNull(s.county), m_now, m_now});
    }
}

void Seeder::addDemoMeetings(qint64 superAdmin, qint64 admin, qint64 clerk, qint64 clerk2) {
    // Attendee station ids are computed as this lowest id plus an offset, which relies on the
    // seeded stations having consecutive ids.
    const qint64 firstStation =
        m_db.scalar(QStringLiteral("SELECT MIN(id) FROM polling_stations")).toLongLong();
    struct MeetingSeed {
        const char* title;
        const char* venue;
        const char* description;
        // `days` is relative to m_today; for example, -12 dates a meeting twelve days back.
        int days;
        bool closed;
        int attendees;
        int attendedPercent;
    };
    const MeetingSeed meetings[] = {
        {"Ward Coordinators Briefing", "Riverside Primary School", "Planning the coming registration drive.",
         2, false, 24, 40},
        {"Youth Mobilisation Forum", "Bahari Youth Centre", "Open forum with youth groups.", 0, false, 18,
         50},
        {"Women Leaders Caucus", "Hilltop Community Hall", "Quarterly caucus.", -12, true, 30, 80},
        {"Polling Agents Training", "Greenfield Primary School", "Training for polling agents.", 5, false, 12,
         0},
        {"County Town Hall", "Market Square Social Hall", "Town hall with county officials.", -3, false, 40,
         60},
        {"Elders Consultation", "Kisima Chief's Camp", "", -20, true, 15, 90},
        {"Volunteers Onboarding", "Old Town Library", "Welcome session for new volunteers.", 9, false, 22,
         10},
        {"Campaign Review Meeting", "Valley View Academy", "Review of the last campaign.", -30, true, 9, 100},
    };
    QList<qint64> ids;
    int index = 0;
    for (const MeetingSeed& m : meetings) {
        // Creators alternate, so meetings 0, 2, 4 and 6 belong to superAdmin and the rest to
        // admin.
        const qint64 creator = index % 2 == 0 ? superAdmin : admin;
        const qint64 id = addMeeting(QString::fromUtf8(m.title), QString::fromUtf8(m.venue),
                                     QString::fromUtf8(m.description), m.days, m.closed, creator);
        ids.append(id);
        // Meetings 1, 4 and 7 are recorded by clerk2, the others by clerk.
        const qint64 recorder = index % 3 == 1 ? clerk2 : clerk;
        // Attendees are spread over the 12 demo stations.
        addAttendees(id, m.attendees, m.attendedPercent, recorder, firstStation, 12);
        ++index;
    }
    // clerk is assigned to meetings 0, 1, 2 and 4, and clerk2 to meetings 1, 3 and 5. Meeting 1
    // has both clerks, and meetings 6 and 7 have none. The ids list follows the meetings array
    // order.
    for (const int i : {0, 1, 2, 4})
        assign(ids.at(i), clerk);
    for (const int i : {1, 3, 5})
        assign(ids.at(i), clerk2);
}

void Seeder::addLargeData(qint64 admin, qint64 clerk) {
    // Codes run "LS-0001" to "LS-3000". The modulo cycles give 40 constituencies, 300 wards and 12
    // counties; for example, i = 41 lands in Constituency 2, Ward 42 and County 6.
    for (int i = 1; i <= 3000; ++i) {
        m_db.run(
            QStringLiteral(
                "INSERT INTO polling_stations(station_code, name, constituency, ward, county, created_at,"
                " updated_at) VALUES(?, ?, ?, ?, ?, ?, ?)"),
            {QStringLiteral("LS-%1").arg(i, 4, 10, QLatin1Char('0')),
             QStringLiteral("Station %1 %2").arg(kLastNames.at(i % kLastNames.size())).arg(i),
             QStringLiteral("Constituency %1").arg(i % 40 + 1), QStringLiteral("Ward %1").arg(i % 300 + 1),
             QStringLiteral("County %1").arg(i % 12 + 1), m_now, m_now});
    }
    // The lowest id is still the first demo station, and 3012 covers the 12 demo stations plus the
    // 3000 added here.
    const qint64 firstStation =
        m_db.scalar(QStringLiteral("SELECT MIN(id) FROM polling_stations")).toLongLong();
    // Branch meeting i is dated i days back and is closed when i is a multiple of 3. It gets (i %
    // 7) * 3 attendees, which ranges from 0 to 18; i = 7 gives an empty meeting and i = 6 gives
    // 18.
    for (int i = 1; i <= 60; ++i) {
        const qint64 id =
            addMeeting(QStringLiteral("Branch Meeting %1").arg(i), QStringLiteral("Branch Office %1").arg(i),
                       QStringLiteral("Routine branch meeting."), -i, i % 3 == 0, admin);
        addAttendees(id, i % 7 * 3, 50, clerk, firstStation, 3012);
    }
    // The rally is open, dated tomorrow, and has 20,000 attendees of whom about 30 per cent are
    // marked attended.
    const qint64 rally =
        addMeeting(QStringLiteral("National Delegates Rally"), QStringLiteral("City Stadium"),
                   QStringLiteral("The large meeting used for performance work."), 1, false, admin);
    addAttendees(rally, 20000, 30, clerk, firstStation, 3012);
    assign(rally, clerk);
}

qint64 Seeder::addMeeting(const QString& title, const QString& venue, const QString& description,
                          int daysFromToday, bool closed, qint64 createdBy) {
    // The date is stored as ISO text and an empty description as NULL. closed_at is set to m_now
    // only for closed meetings.
    return m_db.insert(
        QStringLiteral(
            "INSERT INTO meetings(title, description, venue, meeting_date, status, created_by, created_at,"
            " closed_at) VALUES(?, ?, ?, ?, ?, ?, ?, ?)"),
        {title, description.isEmpty() ? QVariant() : QVariant(description), venue,
         m_today.addDays(daysFromToday).toString(Qt::ISODate),
         closed ? QStringLiteral("closed") : QStringLiteral("open"), createdBy, m_now,
         closed ? QVariant(m_now) : QVariant()});
}

void Seeder::addAttendees(qint64 meetingId, int count, int attendedPercent, qint64 recorder,
                          qint64 firstStationId, int stationCount) {
    // A fixed sequence, so every seeded database looks the same.
    QRandomGenerator names(m_nameSeed++);
    // Attendance numbers run from 1 to count within each meeting.
    for (int n = 1; n <= count; ++n) {
        // bounded(100) gives 0 to 99, so with attendedPercent 40 the draws 0 to 39 count as
        // attended. A percentage of 0 never marks anyone attended, and 100 always does.
        const bool attended = static_cast<int>(names.bounded(100)) < attendedPercent;
        const QString middle = kMiddleNames.at(names.bounded(kMiddleNames.size()));
        // About one attendee in ten gets no polling station.
        const bool hasStation = names.bounded(10) != 0;
        // Braced lists evaluate left to right, so the draws happen in a fixed order: attended,
        // middle name, has-station, first name, last name, station (only when hasStation is set),
        // phone. Moving or adding a draw changes every later value.
        m_db.run(
            QStringLiteral(
                "INSERT INTO attendees(meeting_id, attendance_number, first_name, middle_name, last_name,"
                " polling_station_id, phone_number, notes, is_attended, attendance_timestamp,"
                " recorded_by, registered_by, created_at, updated_at)"
                " VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {meetingId, n, kFirstNames.at(names.bounded(kFirstNames.size())),
             middle.isEmpty() ? QVariant() : QVariant(middle),
             kLastNames.at(names.bounded(kLastNames.size())),
             hasStation ? QVariant(firstStationId + names.bounded(stationCount)) : QVariant(),
             QStringLiteral("07%1").arg(names.bounded(100000000), 8, 10, QLatin1Char('0')),
             n % 9 == 0 ? QVariant(QStringLiteral("Needs a seat near the front.")) : QVariant(),
             attended ? 1 : 0, attended ? QVariant(m_now) : QVariant(),
             attended ? QVariant(recorder) : QVariant(), recorder, m_now, m_now});
    }
}

// Links a clerk to a meeting and stamps the assignment with m_now.
void Seeder::assign(qint64 meetingId, qint64 clerkId) {
    m_db.run(QStringLiteral("INSERT INTO meeting_clerks(meeting_id, user_id, assigned_at) VALUES(?, ?, ?)"),
             {meetingId, clerkId, m_now});
}
