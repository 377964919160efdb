/*
 * Registers the meeting endpoints: a paged and filtered list, create, fetch one, close, delete,
 * and replace the assigned clerks. Every handler checks role and visibility through AccessPolicy
 * before touching data. Request bodies are read with BodyReader, which collects field errors and
 * throws them together at throwIfInvalid. Writes run inside a Transaction that is committed only
 * after every statement succeeds, so a throw before commit leaves nothing half-written. Replies
 * re-read the meeting through RecordJson, so they show the stored row with its counts and clerks.
 */
#include "meeting_routes.h"

#include "access_policy.h"
#include "api_error.h"
#include "body_reader.h"
#include "database.h"
#include "pager.h"
#include "record_json.h"
#include "router.h"
#include "search_filter.h"
#include "server_clock.h"
#include "sql_conditions.h"
#include "transaction.h"

#include <QDate>
#include <QJsonArray>
#include <QSqlQuery>

namespace {

// Adds the format error only when some text is present. A missing date therefore reports just the
// required-field error, not both. The text is returned even when it is invalid, and the caller's
// throwIfInvalid stops the request.
QString readMeetingDate(BodyReader& reader) {
    const QString text = reader.requiredText(QStringLiteral("meeting_date"), QStringLiteral("Meeting date"));
    if (!text.isEmpty() && !QDate::fromString(text, QStringLiteral("yyyy-MM-dd")).isValid())
        reader.addError(QStringLiteral("meeting_date"),
                        QStringLiteral("Meeting date must be a date written as YYYY-MM-DD"));
    return text;
}

}  // namespace

MeetingRoutes::MeetingRoutes(Database& db, AccessPolicy& policy, ServerClock& clock)
    : m_db(db), m_policy(policy), m_clock(clock) {}

void MeetingRoutes::install(Router& router) {
    using Access = Router::Access;

    router.add(
        QStringLiteral("GET"), QStringLiteral("/api/meetings"), Access::SignedIn,
        [this](RequestContext& ctx) {
            // Pager throws on a bad page or limit before any query runs.
            const Pager pager(ctx.query);
            const QString status = ctx.query.text(QStringLiteral("status")).trimmed();
            // An empty status means no status filter. Any value other than open or closed is
            // rejected with a 422 that names the field.
            if (!status.isEmpty() && status != QLatin1String("open") && status != QLatin1String("closed")) {
                const QString message = QStringLiteral("status must be \"open\", \"closed\" or empty");
                throw ApiError::unprocessable(message, QJsonObject{{QStringLiteral("status"), message}});
            }
            SqlConditions where;
            // The user id is bound only when the visibility condition is non-empty, because an
            // empty condition has no placeholder to fill.
            const QString visible = AccessPolicy::visibleMeetingsCondition(ctx.user);
            where.add(visible, visible.isEmpty() ? QVariantList() : QVariantList{ctx.user.id});
            if (!status.isEmpty())
                where.add(QStringLiteral("m.status = ?"), {status});
            // The search text is matched against the meeting title and venue through SearchFilter.
            const SearchFilter search({QStringLiteral("m.title"), QStringLiteral("m.venue")},
                                      ctx.query.text(QStringLiteral("search")));
            where.add(search.sql(), search.bindings());

            // The count uses the same where clause and bindings as the page query, so total counts
            // all filtered rows, not just the current page.
            const qint64 total =
                m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM meetings m") + where.clause(),
                            where.bindings())
                    .toLongLong();
            // Sorting by date and then by id gives a fixed order across pages. The limit and
            // offset bindings come after the filter bindings to match the placeholder order. For
            // example, page 3 with limit 10 gives LIMIT 10 OFFSET 20.
            QSqlQuery row =
                m_db.run(RecordJson::kMeetingSelect + where.clause() +
                             QStringLiteral(" ORDER BY m.meeting_date DESC, m.id DESC LIMIT ? OFFSET ?"),
                         where.bindings() + QVariantList{pager.limit(), pager.offset()});
            // All rows are read into a list first. The per-meeting clerk queries run only after
            // the list query has been read through.
            QList<QJsonObject> meetings;
            while (row.next())
                meetings.append(RecordJson::meeting(row, {}));
            QJsonArray data;
            // This adds one clerk query per meeting on the page, so at most one query per row of
            // the limit.
            for (QJsonObject meeting : meetings) {
                const qint64 id = meeting.value(QStringLiteral("id")).toInteger();
                meeting.insert(QStringLiteral("assigned_clerks"), RecordJson::assignedClerks(m_db, id));
                data.append(meeting);
            }
            return ApiReply::ok(QStringLiteral("Meetings retrieved"), data, pager.meta(total));
        });

    router.add(
        QStringLiteral("POST"), QStringLiteral("/api/meetings"), Access::SignedIn,
        [this](RequestContext& ctx) {
            // Only administrators may create meetings. The permission check throws before the body
            // is read.
            m_policy.requireAdministrator(ctx.user, QStringLiteral("create meetings"));
            BodyReader reader(ctx.body);
            const QString title = reader.requiredText(QStringLiteral("title"), QStringLiteral("Title"));
            const QString venue = reader.requiredText(QStringLiteral("venue"), QStringLiteral("Venue"));
            const QString date = readMeetingDate(reader);
            const QString description = reader.optionalText(QStringLiteral("description"));
            // An absent or empty status defaults to open.
            QString status = reader.optionalText(QStringLiteral("status"));
            if (status.isEmpty())
                status = QStringLiteral("open");
            if (status != QLatin1String("open") && status != QLatin1String("closed"))
                reader.addError(QStringLiteral("status"),
                                QStringLiteral("Status must be \"open\" or \"closed\""));
            reader.throwIfInvalid();

            // One timestamp serves both created_at and closed_at, so a meeting created as closed
            // has equal values in both.
            const QString now = m_clock.now().toString(Qt::ISODate);
            Transaction tx(m_db);
            // An empty description is stored as NULL so the reply shows null. closed_at is set
            // only when the meeting is created closed.
            const qint64 id = m_db.insert(
                QStringLiteral("INSERT INTO meetings(title, description, venue, meeting_date, status, "
                               "created_by, created_at,"
                               " closed_at) VALUES(?, ?, ?, ?, ?, ?, ?, ?)"),
                {title, description.isEmpty() ? QVariant() : QVariant(description), venue, date, status,
                 ctx.user.id, now, status == QLatin1String("closed") ? QVariant(now) : QVariant()});
            tx.commit();
            return ApiReply::created(QStringLiteral("Meeting created successfully"),
                                     RecordJson::meetingById(m_db, id));
        });

    router.add(QStringLiteral("GET"), QStringLiteral("/api/meetings/{id}"), Access::SignedIn,
               [this](RequestContext& ctx) {
                   m_policy.requireMeetingVisible(ctx.user, ctx.id());
                   return ApiReply::ok(QStringLiteral("Meeting retrieved"),
                                       RecordJson::meetingById(m_db, ctx.id()));
               });

    router.add(QStringLiteral("POST"), QStringLiteral("/api/meetings/{id}/close"), Access::SignedIn,
               [this](RequestContext& ctx) {
                   m_policy.requireAdministrator(ctx.user, QStringLiteral("close meetings"));
                   // The role check runs before the visibility check, so a non-administrator is
                   // refused before the meeting is looked up.
                   m_policy.requireMeetingVisible(ctx.user, ctx.id());
                   Transaction tx(m_db);
                   // The status = 'open' condition makes closing one-way. A second close changes
                   // no rows, gets a conflict, and the transaction is left uncommitted.
                   const int changed =
                       m_db.run(QStringLiteral("UPDATE meetings SET status = 'closed', closed_at = ?"
                                               " WHERE id = ? AND status = 'open'"),
                                {m_clock.now().toString(Qt::ISODate), ctx.id()})
                           .numRowsAffected();
                   if (changed == 0)
                       throw ApiError::conflict(QStringLiteral("This meeting is already closed."));
                   tx.commit();
                   return ApiReply::ok(QStringLiteral("Meeting closed successfully"),
                                       RecordJson::meetingById(m_db, ctx.id()));
               });

    router.add(QStringLiteral("DELETE"), QStringLiteral("/api/meetings/{id}"), Access::SignedIn,
               [this](RequestContext& ctx) {
                   // Only super administrators may delete. Visibility is still checked for them
                   // before the delete runs.
                   m_policy.requireSuperAdmin(ctx.user, QStringLiteral("delete meetings"));
                   m_policy.requireMeetingVisible(ctx.user, ctx.id());
                   Transaction tx(m_db);
                   m_db.run(QStringLiteral("DELETE FROM meetings WHERE id = ?"), {ctx.id()});
                   tx.commit();
                   return ApiReply::ok(QStringLiteral("Meeting and all associated records deleted"));
               });

    router.add(
        QStringLiteral("POST"), QStringLiteral("/api/meetings/{id}/assign-clerks"), Access::SignedIn,
        [this](RequestContext& ctx) {
            m_policy.requireAdministrator(ctx.user, QStringLiteral("assign clerks to meetings"));
            m_policy.requireMeetingVisible(ctx.user, ctx.id());
            BodyReader reader(ctx.body);
            // Each listed id must belong to a data clerk. An id with no user row reads as an empty
            // role and fails as well. The loop stops at the first bad id, so only one such error
            // is reported.
            const QList<qint64> clerkIds = reader.idList(QStringLiteral("clerk_ids"));
            for (const qint64 clerkId : clerkIds) {
                const QString role =
                    m_db.scalar(QStringLiteral("SELECT role FROM users WHERE id = ?"), {clerkId}).toString();
                if (role != QLatin1String("data_clerk")) {
                    reader.addError(QStringLiteral("clerk_ids"),
                                    QStringLiteral("User %1 is not a data clerk").arg(clerkId));
                    break;
                }
            }
            reader.throwIfInvalid();

            const QString now = m_clock.now().toString(Qt::ISODate);
            Transaction tx(m_db);
            // Assignments are replaced, not merged: all existing rows go and the listed ones are
            // inserted, within one transaction. An empty list clears every assignment.
            m_db.run(QStringLiteral("DELETE FROM meeting_clerks WHERE meeting_id = ?"), {ctx.id()});
            for (const qint64 clerkId : clerkIds)
                m_db.run(QStringLiteral(
                             "INSERT INTO meeting_clerks(meeting_id, user_id, assigned_at) VALUES(?, ?, ?)"),
                         {ctx.id(), clerkId, now});
            tx.commit();
            return ApiReply::ok(QStringLiteral("Meeting clerk assignments updated successfully"),
                                RecordJson::meetingById(m_db, ctx.id()));
        });
}
