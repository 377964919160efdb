#pragma once

#include "api_reply.h"
#include "auth_user.h"
#include "token_signer.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

class Database;
class Outbox;
class ServerClock;
class SignInThrottle;

// Sign-in with the optional second factor, token issue and rotation, sign-out and password reset.
// Access tokens are HS256 JWTs bound to a session row, so signing out ends them at once; refresh
// tokens, setup tokens, reset tokens and codes are stored only as hashes.
class AuthService {
public:
    static constexpr int kCodeLifetimeSeconds = 120;
    static constexpr int kCodeResendSeconds = 60;
    static constexpr int kMaxCodeAttempts = 5;
    static constexpr int kChallengeLifetimeSeconds = 10 * 60;
    static constexpr int kRefreshLifetimeSeconds = 7 * 24 * 3600;
    static constexpr int kMinPasswordLength = 6;

    AuthService(Database& db, ServerClock& clock, Outbox& outbox, SignInThrottle& throttle,
                int accessTtlSeconds);

    // The account of a valid "Bearer" token whose session is still open; throws 401 otherwise.
    AuthUser authenticate(const QByteArray& authorizationHeader);

    ApiReply login(const QJsonObject& body);
    ApiReply requestMfaCode(const QJsonObject& body);
    ApiReply verifyMfa(const QJsonObject& body);
    ApiReply refresh(const QJsonObject& body);
    ApiReply logout(const AuthUser& user);
    ApiReply profile(const AuthUser& user);
    ApiReply forgotPassword(const QJsonObject& body);
    ApiReply resetPassword(const QJsonObject& body);

    static QString digest(const QString& secret);

private:
    static QByteArray signingKey(Database& db);
    QJsonObject openSession(qint64 userId);
    QString accessToken(qint64 userId, const QString& role, qint64 sessionId) const;
    QString addRefreshToken(qint64 sessionId);
    // Counts one try of a code; throws 429 once the tries are used up, 401 for a wrong code.
    void checkCode(const QString& table, qint64 rowId, int attempts, const QString& storedHash,
                   const QString& codeExpiresAt, const QString& givenHash, const QString& what);
    QString nowText() const;
    QString laterText(qint64 seconds) const;
    bool hasPassed(const QString& isoTime) const;

    Database& m_db;
    ServerClock& m_clock;
    Outbox& m_outbox;
    SignInThrottle& m_throttle;
    int m_accessTtlSeconds;
    TokenSigner m_signer;
};
