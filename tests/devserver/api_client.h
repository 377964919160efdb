#pragma once

#include "api_result.h"

#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QString>
#include <QUrl>

// Blocking calls against the devserver, for tests.
class ApiClient {
public:
    explicit ApiClient(QUrl baseUrl);

    ApiResult send(const QByteArray& method, const QString& pathAndQuery, const QByteArray& body = {},
                   const QString& token = {});
    ApiResult get(const QString& pathAndQuery, const QString& token = {});
    ApiResult post(const QString& path, const QJsonObject& body, const QString& token = {});
    ApiResult put(const QString& path, const QJsonObject& body, const QString& token = {});
    ApiResult patch(const QString& path, const QString& token = {});
    ApiResult del(const QString& path, const QString& token = {});

    // Signs in an account without a second factor; returns the whole "data" object.
    QJsonObject signIn(const QString& identifier, const QString& password);
    QString accessToken(const QString& identifier, const QString& password);
    // Signs in an account with a second factor through the outbox, using `channel`.
    QJsonObject signInWithCode(const QString& identifier, const QString& password, const QString& channel);

    QJsonArray outbox();
    // The code of the latest outbox message to `username`, or "" when there is none.
    QString latestCode(const QString& username);
    void advanceClock(qint64 seconds);

private:
    QUrl m_baseUrl;
    QNetworkAccessManager m_network;
};
