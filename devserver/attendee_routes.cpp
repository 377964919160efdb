/*
 * Registers the attendee endpoints on the router: a paged and filtered list of a meeting's
 * attendees, registration, correction of a person's details and the attendance toggle. Each
 * handler calls AccessPolicy before it touches any rows. It validates the body through BodyReader,
 * which collects errors until throwIfInvalid. Writes happen inside a Transaction, and the handler
 * then answers with the row read back through RecordJson. readPerson is shared by the POST and PUT
 * handlers. It returns six values in the same order as the column lists of the INSERT and UPDATE
 * statements, so those statements bind them by position.
 */
#include "attendee_routes.h"

#include "access_policy.h"
#include "api_error.h"
#include "body_reader.h"
#include "database.h"
#include "pager.h"
#include "phone_rule.h"
#include "record_json.h"
#include "router.h"
#include "search_filter.h"
#include "server_clock.h"
#include "sql_conditions.h"
#include "transaction.h"

#include <QJsonArray>
#include <QSqlQuery>

namespace {

// Empty optional text is stored as SQL NULL rather than as an empty string.
QVariant orNull(const QString& text) {
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// Returns an empty object when no row has the id. Writes answer with this read-back, so the client
// gets the joined fields that RecordJson builds rather than an echo of the request.
QJsonObject attendeeById(Database& db, qint64 id) {
    QSqlQuery row = db.run(RecordJson::kAttendeeSelect + QStringLiteral(" WHERE a.id = ?"), {id});
    return row.next() ? RecordJson::attendee(row) : QJsonObject();
}

}  // namespace

// Only references are kept, and the route lambdas capture this. The database, policy and clock
// must therefore outlive both this object and the router.
AttendeeRoutes::AttendeeRoutes(Database& db, AccessPolicy& policy, ServerClock& clock)
    : m_db(db), m_policy(policy), m_clock(clock) {}

void AttendeeRoutes::install(Router& router) {
    using Access = Router::Access;

    router.add(
        QStringLiteral("GET"), QStringLiteral("/api/attendees/meeting/{id}"), Access::SignedIn,
        [this](RequestContext& ctx) {
            // Visibility is checked first, so a caller who cannot see the meeting gets that
            // refusal even when the query parameters are invalid.
            m_policy.requireMeetingVisible(ctx.user, ctx.id());
            const Pager pager(ctx.query);
            QString filter = ctx.query.text(QStringLiteral("attendanceStatus")).trimmed();
            if (filter.isEmpty())
                filter = QStringLiteral("all");
            if (filter != QLatin1String("all") && filter != QLatin1String("attended") &&
                filter != QLatin1String("not_attended")) {
                const QString message =
                    QStringLiteral("attendanceStatus must be \"all\", \"attended\" or \"not_attended\"");
                throw ApiError::unprocessable(message,
                                              QJsonObject{{QStringLiteral("attendanceStatus"), message}});
            }

            // Each add carries its own bindings, so the placeholders in where.clause() and the
            // values in where.bindings() stay in the same order.
            SqlConditions where;
            where.add(QStringLiteral("a.meeting_id = ?"), {ctx.id()});
            if (filter != QLatin1String("all"))
                where.add(QStringLiteral("a.is_attended = ?"), {filter == QLatin1String("attended") ? 1 : 0});
            const SearchFilter search({QStringLiteral("a.first_name"), QStringLiteral("a.middle_name"),
                                       QStringLiteral("a.last_name"), QStringLiteral("a.phone_number")},
                                      ctx.query.text(QStringLiteral("search")));
            where.add(search.sql(), search.bindings());

            // These two counts ignore the filter and the search, so registeredTotal and
            // attendedTotal in meta always describe the whole meeting.
            const qint64 registered =
                m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM attendees WHERE meeting_id = ?"), {ctx.id()})
                    .toLongLong();
            const qint64 attended =
                m_db.scalar(QStringLiteral(
                                "SELECT COUNT(*) FROM attendees WHERE meeting_id = ? AND is_attended = 1"),
                            {ctx.id()})
                    .toLongLong();
            // A COUNT query over the full condition is run only when a search is present.
            // Otherwise the total comes from the two counts already taken. For example, with 120
            // registered and 45 attended, "attended" gives 45, "not_attended" gives 120 - 45 = 75,
            // and "all" gives 120.
            qint64 total = registered;
            if (!search.isEmpty())
                total = m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM attendees a") + where.clause(),
                                    where.bindings())
                            .toLongLong();
            else if (filter == QLatin1String("attended"))
                total = attended;
            else if (filter == QLatin1String("not_attended"))
                total = registered - attended;

            // The page's ids come from the index alone and only those rows are joined: joining every
            // skipped row made deep pages of a large meeting slow.
            const QString pageIds = QStringLiteral("SELECT a.id FROM attendees a") + where.clause() +
                                    QStringLiteral(" ORDER BY a.attendance_number LIMIT ? OFFSET ?");
            // The outer statement adds no placeholders of its own. The binding list is therefore
            // the subquery's condition values followed by limit and offset. The outer ORDER BY is
            // needed because IN does not keep the subquery's order.
            QSqlQuery row = m_db.run(RecordJson::kAttendeeSelect + QStringLiteral(" WHERE a.id IN (") +
                                         pageIds + QStringLiteral(") ORDER BY a.attendance_number"),
                                     where.bindings() + QVariantList{pager.limit(), pager.offset()});
            QJsonArray data;
            while (row.next())
                data.append(RecordJson::attendee(row));

            // The paging meta is built from the filtered total, and the whole-meeting counts are
            // then added beside it.
            QJsonObject meta = pager.meta(total);
            meta.insert(QStringLiteral("registeredTotal"), registered);
            meta.insert(QStringLiteral("attendedTotal"), attended);
            return ApiReply::ok(QStringLiteral("Attendees retrieved"), data, meta);
        });

    router.add(
        QStringLiteral("POST"), QStringLiteral("/api/attendees"), Access::SignedIn,
        [this](RequestContext& ctx) {
            // The meeting id is validated and its policy checked before the person is read. A bad
            // or forbidden meeting therefore fails alone, without the person's field errors.
            BodyReader reader(ctx.body);
            const qint64 meetingId =
                reader.requiredId(QStringLiteral("meeting_id"), QStringLiteral("Meeting"));
            reader.throwIfInvalid();
            m_policy.requireOpenMeetingWork(ctx.user, meetingId);
            const QVariantList person = readPerson(reader);
            reader.throwIfInvalid();

            // One timestamp is taken so that created_at and updated_at are identical on a new row.
            const QString now = m_clock.now().toString(Qt::ISODate);
            Transaction tx(m_db);
            // The next number is the meeting's highest plus one, so the first attendee gets 1.
            // Gaps are not refilled: with numbers 1, 2 and 5, the next is 6. The read and the
            // insert share one transaction.
            const qint64 number = m_db.scalar(QStringLiteral("SELECT COALESCE(MAX(attendance_number), 0) + 1"
                                                             " FROM attendees WHERE meeting_id = ?"),
                                              {meetingId})
                                      .toLongLong();
            // The six values from readPerson fill the first six columns. The meeting, the number,
            // the registering user and the two timestamps follow, in the order of the column list.
            const qint64 id = m_db.insert(
                QStringLiteral("INSERT INTO attendees(first_name, middle_name, last_name, "
                               "polling_station_id, phone_number,"
                               " notes, meeting_id, attendance_number, registered_by, created_at, updated_at)"
                               " VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                person + QVariantList{meetingId, number, ctx.user.id, now, now});
            tx.commit();
            return ApiReply::created(QStringLiteral("Attendee registered successfully"),
                                     attendeeById(m_db, id));
        });

    router.add(
        QStringLiteral("PUT"), QStringLiteral("/api/attendees/{id}"), Access::SignedIn,
        [this](RequestContext& ctx) {
            // An unknown attendee fails with not found before the permission check. The permission
            // is judged on the meeting the attendee already belongs to.
            const qint64 meetingId = meetingOfAttendee(ctx.id());
            m_policy.requireAttendeeEdit(ctx.user, meetingId);
            BodyReader reader(ctx.body);
            // meeting_id is optional here and is used only to reject a move. The UPDATE never
            // writes meeting_id, attendance_number or the attendance fields.
            const auto bodyMeeting = reader.optionalId(QStringLiteral("meeting_id"));
            if (bodyMeeting && *bodyMeeting != meetingId)
                reader.addError(QStringLiteral("meeting_id"),
                                QStringLiteral("An attendee cannot be moved to another meeting"));
            const QVariantList person = readPerson(reader);
            reader.throwIfInvalid();

            Transaction tx(m_db);
            // Bindings are the six person values, then updated_at, then the attendee id for the
            // WHERE.
            m_db.run(QStringLiteral(
                         "UPDATE attendees SET first_name = ?, middle_name = ?, last_name = ?,"
                         " polling_station_id = ?, phone_number = ?, notes = ?, updated_at = ? WHERE id = ?"),
                     person + QVariantList{m_clock.now().toString(Qt::ISODate), ctx.id()});
            tx.commit();
            return ApiReply::ok(QStringLiteral("Attendee updated successfully"),
                                attendeeById(m_db, ctx.id()));
        });

    router.add(QStringLiteral("PATCH"), QStringLiteral("/api/attendees/{id}/toggle-attendance"),
               Access::SignedIn, [this](RequestContext& ctx) {
                   // meetingOfAttendee throws not found for an unknown id, so the policy only ever
                   // sees an existing meeting.
                   m_policy.requireOpenMeetingWork(ctx.user, meetingOfAttendee(ctx.id()));
                   const QString now = m_clock.now().toString(Qt::ISODate);
                   Transaction tx(m_db);
                   // One statement flips the stored state, so the answer always reflects every earlier
                   // toggle.
                   m_db.run(QStringLiteral(
                                "UPDATE attendees SET is_attended = 1 - is_attended,"
                                " attendance_timestamp = ?, recorded_by = ?, updated_at = ? WHERE id = ?"),
                            {now, ctx.user.id, now, ctx.id()});
                   tx.commit();
                   // The message is chosen from the row read after the commit.
                   // attendance_timestamp and recorded_by are overwritten on both directions of
                   // the toggle.
                   const QJsonObject attendee = attendeeById(m_db, ctx.id());
                   const bool present = attendee.value(QStringLiteral("is_attended")).toBool();
                   return ApiReply::ok(present ? QStringLiteral("Attendee marked as present")
                                               : QStringLiteral("Attendee marked as absent"),
                                       attendee);
               });
}

// Collects problems into the reader without throwing; each caller calls throwIfInvalid afterwards.
// The polling station is checked against the database only when an id was given.
QVariantList AttendeeRoutes::readPerson(BodyReader& reader) {
    const QString first = reader.requiredText(QStringLiteral("first_name"), QStringLiteral("First name"));
    const QString middle = reader.optionalText(QStringLiteral("middle_name"));
    const QString last = reader.requiredText(QStringLiteral("last_name"), QStringLiteral("Last name"));
    const auto stationId = reader.optionalId(QStringLiteral("polling_station_id"));
    if (stationId &&
        m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM polling_stations WHERE id = ?"), {*stationId})
                .toLongLong() == 0)
        reader.addError(QStringLiteral("polling_station_id"),
                        QStringLiteral("The polling station does not exist"));
    const QString phone = reader.optionalText(QStringLiteral("phone_number"));
    // The phone rule runs only when the reader has not already flagged the field, so one field
    // never gets two errors. Whether an empty number is acceptable is left to PhoneRule.
    if (!reader.hasError(QStringLiteral("phone_number"))) {
        if (const QString problem = PhoneRule::problem(phone); !problem.isEmpty())
            reader.addError(QStringLiteral("phone_number"), problem);
    }
    const QString notes = reader.optionalText(QStringLiteral("notes"));
    // The order must match the column lists of both the INSERT and the UPDATE. Missing middle
    // name, station and notes become NULL, while the phone number is passed as read.
    return {first, orNull(middle), last, stationId ? QVariant(*stationId) : QVariant(), phone, orNull(notes)};
}

// The id is looked up directly instead of through the joined select. An invalid result from scalar
// is treated as "no such attendee" and becomes a not found error.
qint64 AttendeeRoutes::meetingOfAttendee(qint64 attendeeId) {
    const QVariant meetingId =
        m_db.scalar(QStringLiteral("SELECT meeting_id FROM attendees WHERE id = ?"), {attendeeId});
    if (!meetingId.isValid())
        throw ApiError::notFound(QStringLiteral("Attendee not found."));
    return meetingId.toLongLong();
}
