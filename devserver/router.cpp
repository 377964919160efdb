/*
 * Turns each route pattern into an anchored regular expression and answers a request with the
 * first route whose pattern and method both fit. Routes are tried in the order they were added.
 */
#include "router.h"

#include <utility>

void Router::add(const QString& method, const QString& pattern, Access access, Handler handler) {
    QString expression = QRegularExpression::escape(pattern);
    // Each escaped "{id}" becomes a capture of 1 to 16 digits with no leading zero. So
    // "/api/meetings/{id}/close" matches "/api/meetings/42/close" and captures 42, while
    // "/api/meetings/0/close" and "/api/meetings/007/close" match nothing.
    expression.replace(QStringLiteral("\\{id\\}"), QStringLiteral("([1-9][0-9]{0,15})"));
    m_routes.append({method, QRegularExpression(QLatin1Char('^') + expression + QLatin1Char('$')), access,
                     std::move(handler)});
}

Router::Match Router::match(const QString& method, const QString& path) const {
    Match result;
    for (const Route& route : m_routes) {
        const QRegularExpressionMatch m = route.pattern.match(path);
        if (!m.hasMatch())
            continue;
        // A route whose path fits under another method is remembered once per method for the 405
        // answer, and the search goes on in case a later route has the right method.
        if (route.method != method) {
            if (!result.allowedMethods.contains(route.method))
                result.allowedMethods.append(route.method);
            continue;
        }
        result.kind = Match::Kind::Found;
        result.handler = &route.handler;
        result.access = route.access;
        // Captures are read in pattern order, so ids[0] is the first "{id}" in the path.
        for (int i = 1; i <= m.lastCapturedIndex(); ++i)
            result.ids.append(m.captured(i).toLongLong());
        return result;
    }
    // The kind stays UnknownPath unless at least one route fitted the path under another method.
    if (!result.allowedMethods.isEmpty())
        result.kind = Match::Kind::WrongMethod;
    return result;
}
