/*
 * Registers three GET endpoints, one per role dashboard, each requiring a signed-in user. The
 * super administrator and administrator handlers check the caller's role through AccessPolicy and
 * then gather figures: shared meeting and attendee counts from meetingFigures, role-specific user
 * totals and the recent-meetings list. The super administrator view also adds the five busiest
 * polling stations. The data clerk handler has no role check and reports only on meetings assigned
 * to the caller. Every figure comes from fresh queries on each request.
 */
#include "dashboard_routes.h"

#include "access_policy.h"
#include "database.h"
#include "router.h"

#include <QSqlQuery>

DashboardRoutes::DashboardRoutes(Database& db, AccessPolicy& policy) : m_db(db), m_policy(policy) {}

void DashboardRoutes::install(Router& router) {
    using Access = Router::Access;

    router.add(
        QStringLiteral("GET"), QStringLiteral("/api/dashboard/super-admin"), Access::SignedIn,
        [this](RequestContext& ctx) {
            // The role check comes before any figure is gathered.
            m_policy.requireSuperAdmin(ctx.user, QStringLiteral("view the super administrator dashboard"));
            QJsonObject metrics = meetingFigures();
            metrics.insert(QStringLiteral("total_stations"),
                           count(QStringLiteral("SELECT COUNT(*) FROM polling_stations")));
            // This counts every user row, active or not, and clerks are counted below also
            // regardless of is_active.
            metrics.insert(QStringLiteral("total_users"),
                           count(QStringLiteral("SELECT COUNT(*) FROM users")));
            metrics.insert(QStringLiteral("total_clerks"),
                           count(QStringLiteral("SELECT COUNT(*) FROM users WHERE role = 'data_clerk'")));
            const QJsonObject data{{QStringLiteral("metrics"), metrics},
                                   {QStringLiteral("recent_meetings"), recentMeetings()},
                                   {QStringLiteral("top_stations"), topStations()}};
            return ApiReply::ok(QStringLiteral("Dashboard metrics retrieved"), data);
        });

    router.add(
        QStringLiteral("GET"), QStringLiteral("/api/dashboard/admin"), Access::SignedIn,
        [this](RequestContext& ctx) {
            m_policy.requireAdministrator(ctx.user, QStringLiteral("view the administrator dashboard"));
            QJsonObject metrics = meetingFigures();
            // Only active clerks are counted here, unlike the super administrator view, which
            // counts every clerk.
            metrics.insert(QStringLiteral("active_clerks"),
                           count(QStringLiteral(
                               "SELECT COUNT(*) FROM users WHERE role = 'data_clerk' AND is_active = 1")));
            const QJsonObject data{{QStringLiteral("metrics"), metrics},
                                   {QStringLiteral("recent_meetings"), recentMeetings()}};
            return ApiReply::ok(QStringLiteral("Dashboard metrics retrieved"), data);
        });

    router.add(QStringLiteral("GET"), QStringLiteral("/api/dashboard/data-clerk"), Access::SignedIn,
               [this](RequestContext& ctx) {
                   // Figures about one's own assignments; administrators have no assignments and see zeros.
                   const qint64 me = ctx.user.id;
                   // The JOIN on meeting_clerks keeps only meetings assigned to the caller. The
                   // two subqueries count all attendees of each meeting and those the caller
                   // marked attended. Both placeholders bind the caller's id, first for
                   // recorded_by and then for c.user_id. Rows come back with open meetings first
                   // (status = 'open' is 1, sorted descending), then by newest date, then by
                   // higher id.
                   QSqlQuery row = m_db.run(
                       QStringLiteral(
                           "SELECT m.id, m.title, m.venue, m.status, m.meeting_date,"
                           " (SELECT COUNT(*) FROM attendees a WHERE a.meeting_id = m.id),"
                           " (SELECT COUNT(*) FROM attendees a WHERE a.meeting_id = m.id"
                           "  AND a.recorded_by = ? AND a.is_attended = 1)"
                           " FROM meetings m JOIN meeting_clerks c ON c.meeting_id = m.id AND c.user_id = ?"
                           " ORDER BY m.status = 'open' DESC, m.meeting_date DESC, m.id DESC"),
                       {me, me});
                   QJsonArray list;
                   // Open meetings are counted while the rows are read, without a separate query.
                   qint64 open = 0;
                   while (row.next()) {
                       if (row.value(3).toString() == QLatin1String("open"))
                           ++open;
                       list.append(
                           QJsonObject{{QStringLiteral("id"), row.value(0).toLongLong()},
                                       {QStringLiteral("title"), row.value(1).toString()},
                                       {QStringLiteral("venue"), row.value(2).toString()},
                                       {QStringLiteral("status"), row.value(3).toString()},
                                       {QStringLiteral("meeting_date"), row.value(4).toString()},
                                       {QStringLiteral("total_meeting_attendees"), row.value(5).toLongLong()},
                                       {QStringLiteral("my_recorded_attendees"), row.value(6).toLongLong()}});
                   }
                   // assigned_meetings is the list length. The overall my_recorded_attendees
                   // counts across every meeting, including ones the caller is not assigned to, so
                   // it can exceed the sum of the per-meeting figures.
                   const QJsonObject metrics{
                       {QStringLiteral("assigned_meetings"), list.size()},
                       {QStringLiteral("open_assigned_meetings"), open},
                       {QStringLiteral("my_recorded_attendees"),
                        count(QStringLiteral(
                                  "SELECT COUNT(*) FROM attendees WHERE recorded_by = ? AND is_attended = 1"),
                              {me})}};
                   const QJsonObject data{{QStringLiteral("metrics"), metrics},
                                          {QStringLiteral("assigned_meetings_list"), list}};
                   return ApiReply::ok(QStringLiteral("Dashboard metrics retrieved"), data);
               });
}

// Each figure is a separate COUNT query. The schema allows only 'open' and 'closed', so open plus
// closed equals total_meetings.
QJsonObject DashboardRoutes::meetingFigures() {
    return {{QStringLiteral("total_meetings"), count(QStringLiteral("SELECT COUNT(*) FROM meetings"))},
            {QStringLiteral("open_meetings"),
             count(QStringLiteral("SELECT COUNT(*) FROM meetings WHERE status = 'open'"))},
            {QStringLiteral("closed_meetings"),
             count(QStringLiteral("SELECT COUNT(*) FROM meetings WHERE status = 'closed'"))},
            {QStringLiteral("total_attendees"), count(QStringLiteral("SELECT COUNT(*) FROM attendees"))},
            {QStringLiteral("total_attended"),
             count(QStringLiteral("SELECT COUNT(*) FROM attendees WHERE is_attended = 1"))}};
}

QJsonArray DashboardRoutes::recentMeetings() {
    // Returns the five meetings with the latest meeting_date; meeting_date is TEXT, so the
    // comparison is by string. On the same date, the higher id comes first.
    QSqlQuery row =
        m_db.run(QStringLiteral("SELECT m.id, m.title, m.venue, m.status, m.meeting_date,"
                                " (SELECT COUNT(*) FROM attendees a WHERE a.meeting_id = m.id)"
                                " FROM meetings m ORDER BY m.meeting_date DESC, m.id DESC LIMIT 5"));
    QJsonArray list;
    while (row.next()) {
        list.append(QJsonObject{{QStringLiteral("id"), row.value(0).toLongLong()},
                                {QStringLiteral("title"), row.value(1).toString()},
                                {QStringLiteral("venue"), row.value(2).toString()},
                                {QStringLiteral("status"), row.value(3).toString()},
                                {QStringLiteral("meeting_date"), row.value(4).toString()},
                                {QStringLiteral("attendee_count"), row.value(5).toLongLong()}});
    }
    return list;
}

QJsonArray DashboardRoutes::topStations() {
    // The inner JOIN leaves out stations with no attendees, so fewer than five can come back.
    // Stations with equal counts sort by name.
    QSqlQuery row =
        m_db.run(QStringLiteral("SELECT s.id, s.name, s.station_code, COUNT(a.id) AS attendee_count"
                                " FROM polling_stations s JOIN attendees a ON a.polling_station_id = s.id"
                                " GROUP BY s.id ORDER BY attendee_count DESC, s.name LIMIT 5"));
    QJsonArray list;
    while (row.next()) {
        list.append(QJsonObject{{QStringLiteral("id"), row.value(0).toLongLong()},
                                {QStringLiteral("name"), row.value(1).toString()},
                                {QStringLiteral("station_code"), row.value(2).toString()},
                                {QStringLiteral("attendee_count"), row.value(3).toLongLong()}});
    }
    return list;
}

// A missing row gives an invalid QVariant, which toLongLong turns into 0.
qint64 DashboardRoutes::count(const QString& sql, const QVariantList& bindings) {
    return m_db.scalar(sql, bindings).toLongLong();
}
