#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

// Builds test JWTs: header.payload.signature, each part base64url without padding.
class JwtTestTokens {
public:
    static QString part(const QByteArray& bytes) {
        return QString::fromLatin1(
            bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
    }

    static QString token(const QByteArray& payloadBytes) {
        return part(R"({"alg":"HS256","typ":"JWT"})") + QLatin1Char('.') + part(payloadBytes) +
               QLatin1Char('.') + part("not-checked");
    }

    static QString token(const QJsonObject& payload) {
        return token(QJsonDocument(payload).toJson(QJsonDocument::Compact));
    }

    // A token whose payload part is `remainder` characters past a multiple of four (0, 2 or 3), so that
    // decoding it needs that much padding.
    static QString tokenWithPayloadRemainder(QJsonObject payload, int remainder) {
        QString filler;
        for (;;) {
            payload.insert(QStringLiteral("pad"), filler);
            const QByteArray bytes = QJsonDocument(payload).toJson(QJsonDocument::Compact);
            if (part(bytes).size() % 4 == remainder) {
                return token(bytes);
            }
            filler.append(QLatin1Char('x'));
        }
    }
};
