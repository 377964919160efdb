#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <optional>

// Compact HS256 JSON Web Tokens. Only tokens whose header names HS256, whose signature matches and
// whose "exp" lies after `now` are accepted.
class TokenSigner {
public:
    explicit TokenSigner(QByteArray key);

    QString sign(const QJsonObject& claims) const;
    std::optional<QJsonObject> verify(const QString& token, const QDateTime& now) const;

private:
    QByteArray signature(const QByteArray& signingInput) const;

    QByteArray m_key;
};
