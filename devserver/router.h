#pragma once

#include "api_reply.h"
#include "request_context.h"

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <functional>

// Maps a method and a path to its handler. Paths are written with "{id}" for a numeric id, as in
// "/api/meetings/{id}/close". A path that exists under other methods gives 405, any other 404.
class Router {
public:
    using Handler = std::function<ApiReply(RequestContext&)>;
    enum class Access { Public, SignedIn };

    struct Match {
        enum class Kind { Found, UnknownPath, WrongMethod } kind = Kind::UnknownPath;
        const Handler* handler = nullptr;
        Access access = Access::Public;
        QList<qint64> ids;
        QStringList allowedMethods;
    };

    void add(const QString& method, const QString& pattern, Access access, Handler handler);
    Match match(const QString& method, const QString& path) const;

private:
    struct Route {
        QString method;
        QRegularExpression pattern;
        Access access;
        Handler handler;
    };
    QList<Route> m_routes;
};
