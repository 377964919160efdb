/*
 * Sends each request synchronously by spinning a local event loop until the reply finishes, then
 * returns status, raw bytes and parsed JSON together. The verb helpers funnel into send(), and the
 * sign-in helpers chain posts, reading second-factor codes from the devserver's outbox.
 */
#include "api_client.h"

#include <QBuffer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <utility>

ApiClient::ApiClient(QUrl baseUrl) : m_baseUrl(std::move(baseUrl)) {}

ApiResult ApiClient::send(const QByteArray& method, const QString& pathAndQuery, const QByteArray& body,
                          const QString& token) {
    // The path is appended to the encoded base as raw text, so it must begin with a slash and be
    // encoded already; StrictMode turns a malformed result into an invalid URL.
    QNetworkRequest request(
        QUrl::fromEncoded(m_baseUrl.toEncoded() + pathAndQuery.toUtf8(), QUrl::StrictMode));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    request.setRawHeader("Accept", "application/json");
    if (!token.isEmpty())
        request.setRawHeader("Authorization", "Bearer " + token.toLatin1());
    QBuffer* buffer = new QBuffer;
    buffer->setData(body);
    QNetworkReply* reply = m_network.sendCustomRequest(request, method, buffer);
    // The reply takes ownership of the body buffer, so deleting the reply frees it as well.
    buffer->setParent(reply);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Blocks until finished; timers and other queued events of the thread still run meanwhile.
    loop.exec();
    ApiResult result;
    // With no HTTP response, such as a refused connection, the status reads as 0.
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.raw = reply->readAll();
    // A body that is not a JSON object leaves this empty, while raw keeps the bytes.
    result.body = QJsonDocument::fromJson(result.raw).object();
    reply->deleteLater();
    return result;
}

ApiResult ApiClient::get(const QString& pathAndQuery, const QString& token) {
    return send("GET", pathAndQuery, {}, token);
}

ApiResult ApiClient::post(const QString& path, const QJsonObject& body, const QString& token) {
    return send("POST", path, QJsonDocument(body).toJson(QJsonDocument::Compact), token);
}

ApiResult ApiClient::put(const QString& path, const QJsonObject& body, const QString& token) {
    return send("PUT", path, QJsonDocument(body).toJson(QJsonDocument::Compact), token);
}

ApiResult ApiClient::patch(const QString& path, const QString& token) {
    return send("PATCH", path, {}, token);
}

ApiResult ApiClient::del(const QString& path, const QString& token) {
    return send("DELETE", path, {}, token);
}

QJsonObject ApiClient::signIn(const QString& identifier, const QString& password) {
    return post(QStringLiteral("/api/auth/login"),
                {{QStringLiteral("identifier"), identifier}, {QStringLiteral("password"), password}})
        .dataObject();
}

QString ApiClient::accessToken(const QString& identifier, const QString& password) {
    return signIn(identifier, password).value(QStringLiteral("accessToken")).toString();
}

QJsonObject ApiClient::signInWithCode(const QString& identifier, const QString& password,
                                      const QString& channel) {
    // The password step yields a setup token, which requests a code and then carries that code,
    // read back from the outbox, to verification.
    const QString setupToken = signIn(identifier, password).value(QStringLiteral("mfaSetupToken")).toString();
    post(QStringLiteral("/api/auth/mfa/request-code"),
         {{QStringLiteral("mfaSetupToken"), setupToken}, {QStringLiteral("channel"), channel}});
    return post(QStringLiteral("/api/auth/mfa/verify"), {{QStringLiteral("mfaSetupToken"), setupToken},
                                                         {QStringLiteral("code"), latestCode(identifier)}})
        .dataObject();
}

QJsonArray ApiClient::outbox() {
    return get(QStringLiteral("/dev/outbox")).dataArray();
}

QString ApiClient::latestCode(const QString& username) {
    const QJsonArray entries = outbox();
    // Walks from the end so the newest matching entry wins.
    for (qsizetype i = entries.size() - 1; i >= 0; --i) {
        const QJsonObject entry = entries.at(i).toObject();
        if (entry.value(QStringLiteral("username")).toString() == username)
            return entry.value(QStringLiteral("code")).toString();
    }
    return {};
}

void ApiClient::advanceClock(qint64 seconds) {
    post(QStringLiteral("/dev/clock/advance"), {{QStringLiteral("seconds"), seconds}});
}
