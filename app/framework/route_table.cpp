/*
 * Stores route patterns as path segments and matches a route against them in the order they were
 * added. The first pattern with the same segment count whose fixed segments are all equal wins.
 */
#include "route_table.h"

namespace {

QStringList segmentsOf(const QString& path) {
    // SkipEmptyParts ignores leading, trailing and doubled slashes, so "/a//b/" and "a/b" both
    // give [a, b].
    return path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

}  // namespace

void RouteTable::add(const QString& pattern, PageFactory factory) {
    _routes.push_back({segmentsOf(pattern), std::move(factory)});
}

std::optional<RouteTable::Match> RouteTable::match(const QString& route) const {
    const QStringList wanted = segmentsOf(route);
    for (const Route& candidate : _routes) {
        if (candidate.segments.size() != wanted.size()) {
            continue;
        }
        Parameters parameters;
        bool matches = true;
        for (qsizetype i = 0; i < wanted.size() && matches; ++i) {
            const QString& segment = candidate.segments.at(i);
            if (segment.startsWith(QLatin1Char(':'))) {
                // The parameter name drops the colon, so ":id" against "42" gives {"id": "42"}.
                parameters.insert(segment.mid(1), wanted.at(i));
            } else {
                matches = segment == wanted.at(i);
            }
        }
        if (matches) {
            return Match{candidate.factory, parameters};
        }
    }
    return std::nullopt;
}
