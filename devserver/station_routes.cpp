/*
 * Registers the polling-station endpoints on the Router. The paged, searchable list and the full
 * list need a signed-in user; create and update also need an administrator. Create and update
 * share readStation, which validates the body and checks that the station code is unique. Both
 * then write inside a Transaction and answer with the row read back through RecordJson. Timestamps
 * come from ServerClock, so moving the dev clock moves them too.
 */
#include "station_routes.h"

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

#include <QJsonArray>
#include <QSqlQuery>

namespace {

// Turns empty optional text into NULL, so the column is stored as missing rather than as "".
QVariant orNull(const QString& text) {
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// An unknown id gives an empty object, which the update route uses as its existence test.
QJsonObject stationById(Database& db, qint64 id) {
    QSqlQuery row = db.run(RecordJson::kStationSelect + QStringLiteral(" WHERE id = ?"), {id});
    return row.next() ? RecordJson::station(row) : QJsonObject();
}

}  // namespace

StationRoutes::StationRoutes(Database& db, AccessPolicy& policy, ServerClock& clock)
    : m_db(db), m_policy(policy), m_clock(clock) {}

void StationRoutes::install(Router& router) {
    using Access = Router::Access;

    router.add(QStringLiteral("GET"), QStringLiteral("/api/polling-stations"), Access::SignedIn,
               [this](RequestContext& ctx) {
                   const Pager pager(ctx.query);
                   SqlConditions where;
                   // The search covers name, code, constituency and ward; county is not searched.
                   const SearchFilter search({QStringLiteral("name"), QStringLiteral("station_code"),
                                              QStringLiteral("constituency"), QStringLiteral("ward")},
                                             ctx.query.text(QStringLiteral("search")));
                   where.add(search.sql(), search.bindings());
                   // The count uses the same clause and bindings as the page query, so the total
                   // describes the filtered set.
                   const qint64 total =
                       m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM polling_stations") + where.clause(),
                                   where.bindings())
                           .toLongLong();
                   // The id breaks ties between equal names, so pages stay stable. LIMIT and
                   // OFFSET are appended after the search bindings to match the order of the
                   // placeholders.
                   QSqlQuery row = m_db.run(RecordJson::kStationSelect + where.clause() +
                                                QStringLiteral(" ORDER BY name, id LIMIT ? OFFSET ?"),
                                            where.bindings() + QVariantList{pager.limit(), pager.offset()});
                   QJsonArray data;
                   while (row.next())
                       data.append(RecordJson::station(row));
                   return ApiReply::ok(QStringLiteral("Polling stations retrieved"), data, pager.meta(total));
               });

    // "all" is not digits, so this path never collides with the "{id}" route. It returns every
    // station, unfiltered and unpaged.
    router.add(QStringLiteral("GET"), QStringLiteral("/api/polling-stations/all"), Access::SignedIn,
               [this](RequestContext&) {
                   QSqlQuery row =
                       m_db.run(RecordJson::kStationSelect + QStringLiteral(" ORDER BY name, id"));
                   QJsonArray data;
                   while (row.next())
                       data.append(RecordJson::station(row));
                   return ApiReply::ok(QStringLiteral("Polling stations retrieved"), data);
               });

    router.add(
        QStringLiteral("POST"), QStringLiteral("/api/polling-stations"), Access::SignedIn,
        [this](RequestContext& ctx) {
            // The permission check runs before the body is read or the database is touched.
            m_policy.requireAdministrator(ctx.user, QStringLiteral("create polling stations"));
            BodyReader reader(ctx.body);
            // 0 is the id excluded from the duplicate-code check, for a station that is not stored
            // yet.
            const QVariantList station = readStation(reader, 0);
            const QString now = m_clock.now().toString(Qt::ISODate);
            Transaction tx(m_db);
            // The five station values plus `now` twice fill the seven placeholders in column
            // order.
            const qint64 id = m_db.insert(
                QStringLiteral("INSERT INTO polling_stations(station_code, name, constituency, ward, county,"
                               " created_at, updated_at) VALUES(?, ?, ?, ?, ?, ?, ?)"),
                station + QVariantList{now, now});
            tx.commit();
            // The reply reads the stored row back instead of echoing the request body.
            return ApiReply::created(QStringLiteral("Polling station created successfully"),
                                     stationById(m_db, id));
        });

    router.add(QStringLiteral("PUT"), QStringLiteral("/api/polling-stations/{id}"), Access::SignedIn,
               [this](RequestContext& ctx) {
                   m_policy.requireAdministrator(ctx.user, QStringLiteral("update polling stations"));
                   // The existence check comes first, so an unknown id gives 404 even when the
                   // body is also invalid.
                   if (stationById(m_db, ctx.id()).isEmpty())
                       throw ApiError::notFound(QStringLiteral("Polling station not found."));
                   BodyReader reader(ctx.body);
                   // Passing the station's own id lets it keep its current code without counting
                   // as a clash.
                   const QVariantList station = readStation(reader, ctx.id());
                   Transaction tx(m_db);
                   // The bindings follow the SET order, and the id comes last for WHERE.
                   m_db.run(QStringLiteral(
                                "UPDATE polling_stations SET station_code = ?, name = ?, constituency = ?,"
                                " ward = ?, county = ?, updated_at = ? WHERE id = ?"),
                            station + QVariantList{m_clock.now().toString(Qt::ISODate), ctx.id()});
                   tx.commit();
                   return ApiReply::ok(QStringLiteral("Polling station updated successfully"),
                                       stationById(m_db, ctx.id()));
               });
}

// Returns code, name, constituency, ward and county in the column order that both insert and
// update expect.
QVariantList StationRoutes::readStation(BodyReader& reader, qint64 stationId) {
    const QString code = reader.requiredText(QStringLiteral("station_code"), QStringLiteral("Station code"));
    const QString name = reader.requiredText(QStringLiteral("name"), QStringLiteral("Station name"));
    const QString constituency = reader.optionalText(QStringLiteral("constituency"));
    const QString ward = reader.optionalText(QStringLiteral("ward"));
    const QString county = reader.optionalText(QStringLiteral("county"));
    // All five fields are read before throwIfInvalid is called.
    reader.throwIfInvalid();
    // The comparison is on the exact code and skips the row with `stationId`, so an update to the
    // same code passes.
    const qint64 clashes =
        m_db.scalar(
                QStringLiteral("SELECT COUNT(*) FROM polling_stations WHERE station_code = ? AND id <> ?"),
                {code, stationId})
            .toLongLong();
    if (clashes > 0)
        throw ApiError::conflict(
            QStringLiteral("A polling station with the code %1 already exists.").arg(code));
    // Empty optional fields become NULL. The required code and name are passed as read.
    return {code, name, orNull(constituency), orNull(ward), orNull(county)};
}
