#pragma once

#include "auth_user.h"
#include "query_params.h"

#include <QHostAddress>
#include <QJsonObject>
#include <QList>
#include <QString>

// What a handler needs to know about one request: the ids captured from its path, its query,
// its decoded JSON body and, for protected routes, the signed-in account.
class RequestContext {
public:
    QString method;
    QString path;
    QList<qint64> pathIds;
    QueryParams query;
    QJsonObject body;
    QHostAddress remoteAddress;
    AuthUser user;

    qint64 id(int index = 0) const;
};
