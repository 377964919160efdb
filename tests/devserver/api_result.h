#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

// One answer of the devserver as a test sees it.
struct ApiResult {
    int status = 0;
    QByteArray raw;
    QJsonObject body;

    bool success() const { return body.value(QStringLiteral("success")).toBool(); }
    QString message() const { return body.value(QStringLiteral("message")).toString(); }
    QJsonObject dataObject() const { return body.value(QStringLiteral("data")).toObject(); }
    QJsonArray dataArray() const { return body.value(QStringLiteral("data")).toArray(); }
    QJsonObject meta() const { return body.value(QStringLiteral("meta")).toObject(); }
    // A readable line for failure messages: status and body.
    QByteArray describe() const;
};
