/*
 * Produces and checks compact HS256 JSON Web Tokens. sign() base64url-encodes a fixed header and
 * the claims, joins them with a dot and appends an HMAC-SHA256 of that text keyed by m_key.
 * verify() splits the token, checks the header's alg, compares signatures in constant time, then
 * parses the claims and enforces exp. Both methods share signature() and the same unpadded
 * base64url encoding.
 */
#include "token_signer.h"

#include <QJsonDocument>
#include <QList>
#include <QMessageAuthenticationCode>
#include <utility>

#include <openssl/crypto.h>

namespace {

// URL-safe alphabet with no trailing '=' padding, as each of the three token parts uses.
constexpr auto kBase64Url = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

QByteArray encodePart(const QJsonObject& object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toBase64(kBase64Url);
}

std::optional<QJsonObject> decodePart(const QByteArray& part) {
    const auto decoded =
        QByteArray::fromBase64Encoding(part, kBase64Url | QByteArray::AbortOnBase64DecodingErrors);
    // Malformed base64, malformed JSON or a JSON array all yield nullopt rather than an empty
    // object.
    if (!decoded)
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(*decoded, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

}  // namespace

TokenSigner::TokenSigner(QByteArray key) : m_key(std::move(key)) {}

QString TokenSigner::sign(const QJsonObject& claims) const {
    const QJsonObject header{{QStringLiteral("alg"), QStringLiteral("HS256")},
                             {QStringLiteral("typ"), QStringLiteral("JWT")}};
    const QByteArray signingInput = encodePart(header) + '.' + encodePart(claims);
    return QString::fromLatin1(signingInput + '.' + signature(signingInput).toBase64(kBase64Url));
}

std::optional<QJsonObject> TokenSigner::verify(const QString& token, const QDateTime& now) const {
    const QByteArray raw = token.toLatin1();
    const QList<QByteArray> parts = raw.split('.');
    if (parts.size() != 3)
        return std::nullopt;
    const auto header = decodePart(parts.at(0));
    if (!header || header->value(QStringLiteral("alg")).toString() != QStringLiteral("HS256"))
        return std::nullopt;
    // The signature covers the header and claims exactly as received, not a re-encoding of the
    // decoded JSON.
    const QByteArray expected = signature(parts.at(0) + '.' + parts.at(1));
    const auto given =
        QByteArray::fromBase64Encoding(parts.at(2), kBase64Url | QByteArray::AbortOnBase64DecodingErrors);
    // CRYPTO_memcmp takes the same time wherever the bytes differ, and the size check first keeps
    // it within both buffers.
    if (!given || given.decoded.size() != expected.size() ||
        CRYPTO_memcmp(given.decoded.constData(), expected.constData(),
                      static_cast<size_t>(expected.size())) != 0)
        return std::nullopt;
    const auto claims = decodePart(parts.at(1));
    if (!claims || !claims->value(QStringLiteral("exp")).isDouble())
        return std::nullopt;
    // exp is truncated to whole seconds and must be strictly later: exp 100 at now 100 is
    // rejected.
    if (static_cast<qint64>(claims->value(QStringLiteral("exp")).toDouble()) <= now.toSecsSinceEpoch())
        return std::nullopt;
    return claims;
}

QByteArray TokenSigner::signature(const QByteArray& signingInput) const {
    return QMessageAuthenticationCode::hash(signingInput, m_key, QCryptographicHash::Sha256);
}
