/*
 * Reads a token's expiry in three steps. decodeToken splits the token and decodes its middle part
 * into a JSON object, getTokenExpiry reads "exp" as whole seconds through secondsSinceEpoch, and
 * getTimeUntilExpiry measures from the platform clock's current time. Each step returns none on
 * any failure, and every later step passes that none on.
 */
#include "jwt_utils.h"

#include <QJsonDocument>
#include <QStringDecoder>
#include <cmath>

#include "framework/clock.h"
#include "framework/platform.h"

namespace {

std::optional<qint64> secondsSinceEpoch(const QJsonValue& exp) {
    if (exp.isDouble()) {
        // Fractions are cut off, e.g. 1700000000.9 gives 1700000000.
        const double seconds = std::trunc(exp.toDouble());
        // Beyond this QDateTime cannot hold the instant anyway.
        if (!std::isfinite(seconds) || std::abs(seconds) > 1e14) {
            return std::nullopt;
        }
        return qint64(seconds);
    }
    if (exp.isString()) {
        bool ok = false;
        // Only whole decimal text is read, e.g. "1700000000"; "1.7e9" fails and gives none.
        const qint64 seconds = exp.toString().toLongLong(&ok, 10);
        return ok ? std::optional<qint64>(seconds) : std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

std::optional<QJsonObject> JwtUtils::decodeToken(const QString& token) {
    const QStringList parts = token.split(QLatin1Char('.'));
    if (parts.size() != 3) {
        return std::nullopt;
    }
    QByteArray payload = parts.at(1).toLatin1();
    // A length of 1 modulo 4 cannot come from base64. Other short lengths get padding, e.g. 22
    // characters get two "=".
    if (payload.size() % 4 == 1) {
        return std::nullopt;
    }
    if (payload.size() % 4 != 0) {
        payload.append(4 - payload.size() % 4, '=');
    }
    const auto decoded = QByteArray::fromBase64Encoding(
        payload, QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        return std::nullopt;
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(*decoded);
    if (utf8.hasError()) {
        return std::nullopt;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        return std::nullopt;
    }
    return document.object();
}

std::optional<QDateTime> JwtUtils::getTokenExpiry(const QString& token) {
    const std::optional<QJsonObject> payload = decodeToken(token);
    if (!payload) {
        return std::nullopt;
    }
    const std::optional<qint64> seconds = secondsSinceEpoch(payload->value(QLatin1String("exp")));
    if (!seconds) {
        return std::nullopt;
    }
    return QDateTime::fromSecsSinceEpoch(*seconds, Qt::UTC).toLocalTime();
}

std::optional<std::chrono::milliseconds> JwtUtils::getTimeUntilExpiry(const QString& token) {
    const std::optional<QDateTime> expiry = getTokenExpiry(token);
    if (!expiry) {
        return std::nullopt;
    }
    // msecsTo compares instants, so the local zone of the expiry has no effect. An expiry exactly
    // at the current time gives zero, not none.
    const qint64 left = Platform::current().clock->now().msecsTo(*expiry);
    if (left < 0) {
        return std::nullopt;
    }
    return std::chrono::milliseconds(left);
}
