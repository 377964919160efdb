/*
 * Reads page and limit from the query string and derives the row offset and the paging totals of a
 * list reply.
 */
#include "pager.h"

#include "query_params.h"

#include <algorithm>

// limit is capped at 100, so a request for 500 gets 100. page has no upper bound and can point
// past the last page.
Pager::Pager(const QueryParams& query)
    : m_page(query.positiveInt(QStringLiteral("page"), 1)),
      m_limit(std::min(query.positiveInt(QStringLiteral("limit"), kDefaultLimit), kMaxLimit)) {}

QJsonObject Pager::meta(qint64 total) const {
    // Ceiling division with a floor of one page. For example, total 25 with limit 10 gives 3
    // pages, and total 0 still reports 1 page.
    const qint64 pages = std::max<qint64>(1, (total + m_limit - 1) / m_limit);
    return {{QStringLiteral("total"), total},
            {QStringLiteral("totalPages"), pages},
            {QStringLiteral("page"), m_page},
            {QStringLiteral("limit"), m_limit}};
}
