/*
 * Implements sign-in, multi-factor verification, token refresh, logout and password reset over the
 * users, sessions, refresh_tokens, mfa_challenges and password_resets tables. Tokens and codes
 * leave the server only in the reply or through the outbox; the database keeps only their SHA-256
 * digests, and a code is digested together with its token so it matches only that challenge.
 * Sign-in either opens a session at once or creates a challenge. requestMfaCode must be called
 * before verifyMfa, which then opens the session; forgotPassword must likewise precede
 * resetPassword. Access tokens are signed with a key stored in the database, and authenticate
 * checks every request against the session row so that revocation takes effect immediately. Failed
 * sign-ins are counted in SignInThrottle under "user:" or "name:" keys.
 */
#include "auth_service.h"

#include "api_error.h"
#include "body_reader.h"
#include "contact_masker.h"
#include "database.h"
#include "outbox.h"
#include "password_hasher.h"
#include "record_json.h"
#include "secure_random.h"
#include "server_clock.h"
#include "sign_in_throttle.h"
#include "transaction.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QSqlQuery>

namespace {

// These messages are shared, so different causes of failure look identical to the client.
const QString kSessionEnded =
    QStringLiteral("Your session has expired or is no longer valid. Please sign in again.");
const QString kChallengeEnded =
    QStringLiteral("Your verification session has expired. Please sign in again.");
const QString kResetEnded =
    QStringLiteral("This password reset has expired or was already used. Please start again.");

// Only ASCII digits count, and empty text is false. "12345" qualifies, while "+12345" and "12 345"
// do not.
bool isAllDigits(const QString& text) {
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// Rounds up to whole minutes: 1 to 60 seconds gives "1 minute", and 61 seconds gives "2 minutes".
QString minutesText(qint64 seconds) {
    const qint64 minutes = (seconds + 59) / 60;
    return minutes == 1 ? QStringLiteral("1 minute") : QStringLiteral("%1 minutes").arg(minutes);
}

}  // namespace

// The signer is built from signingKey while the object is constructed, so the database must
// already be usable at that point.
AuthService::AuthService(Database& db, ServerClock& clock, Outbox& outbox, SignInThrottle& throttle,
                         int accessTtlSeconds)
    : m_db(db),
      m_clock(clock),
      m_outbox(outbox),
      m_throttle(throttle),
      m_accessTtlSeconds(accessTtlSeconds),
      m_signer(signingKey(db)) {}

// The key is kept base64-encoded in the settings table. Replacing or deleting that setting makes
// every access token issued earlier fail verification.
QByteArray AuthService::signingKey(Database& db) {
    // Generated once per database, so tokens stay valid across restarts of the same data file.
    const QString stored = db.setting(QStringLiteral("jwt_signing_key"));
    if (!stored.isEmpty())
        return QByteArray::fromBase64(stored.toLatin1());
    const QByteArray key = SecureRandom::bytes(32);
    db.setSetting(QStringLiteral("jwt_signing_key"), QString::fromLatin1(key.toBase64()));
    return key;
}

// Hex of SHA-256 over the UTF-8 bytes. Lookups digest the presented secret and compare it with the
// stored digest.
QString AuthService::digest(const QString& secret) {
    return QString::fromLatin1(QCryptographicHash::hash(secret.toUtf8(), QCryptographicHash::Sha256).toHex());
}

// A missing header gets its own "sign in" message. A wrong scheme and a bad or expired signature
// share the session-ended message. The scheme is matched case-insensitively, and mid(7) skips the
// seven characters of "bearer ".
AuthUser AuthService::authenticate(const QByteArray& authorizationHeader) {
    const QByteArray header = authorizationHeader.trimmed();
    if (header.isEmpty())
        throw ApiError::unauthorized(QStringLiteral("Authentication required. Please sign in."));
    if (!header.toLower().startsWith("bearer "))
        throw ApiError::unauthorized(kSessionEnded);
    const auto claims = m_signer.verify(QString::fromLatin1(header.mid(7).trimmed()), m_clock.now());
    if (!claims)
        throw ApiError::unauthorized(kSessionEnded);

    AuthUser user;
    // sub is signed as a string. sid is signed as a number, and it comes back through the JSON
    // claims as a double.
    user.id = claims->value(QStringLiteral("sub")).toString().toLongLong();
    user.sessionId = static_cast<qint64>(claims->value(QStringLiteral("sid")).toDouble());
    // The role is read from the account, not the token, so a changed role applies at once.
    QSqlQuery row =
        m_db.run(QStringLiteral("SELECT u.role, u.is_active, s.revoked_at FROM sessions s"
                                " JOIN users u ON u.id = s.user_id WHERE s.id = ? AND s.user_id = ?"),
                 {user.sessionId, user.id});
    // Columns are 0 role, 1 is_active and 2 revoked_at. A token with a valid signature is still
    // refused once its session is revoked or its account is deactivated.
    if (!row.next() || !row.value(2).isNull() || row.value(1).toInt() != 1)
        throw ApiError::unauthorized(kSessionEnded);
    user.role = row.value(0).toString();
    return user;
}

// The password is taken exactly as sent. Only a non-string value or one that is blank after
// trimming is rejected.
ApiReply AuthService::login(const QJsonObject& body) {
    BodyReader reader(body);
    const QString identifier =
        reader.requiredText(QStringLiteral("identifier"), QStringLiteral("Email, username or phone number"));
    const QJsonValue passwordValue = body.value(QStringLiteral("password"));
    const QString password = passwordValue.toString();
    if (!passwordValue.isString() || password.trimmed().isEmpty())
        reader.addError(QStringLiteral("password"), QStringLiteral("Password is required"));
    reader.throwIfInvalid();

    // One identifier is tried as email, username and phone number. If it matches more than one
    // account, LIMIT 1 takes whichever row comes first.
    QSqlQuery row =
        m_db.run(QStringLiteral("SELECT id, password_hash, is_active, role, mfa_enabled, mfa_email, mfa_sms,"
                                " email, phone_number FROM users"
                                " WHERE email = ? OR username = ? OR phone_number = ? LIMIT 1"),
                 {identifier, identifier, identifier});
    const bool found = row.next();
    // A known account is throttled by its id, so failures through its email, username and phone
    // share one counter. An unknown identifier is throttled by its lower-cased text.
    const QString throttleKey = found ? QStringLiteral("user:") + row.value(0).toString()
                                      : QStringLiteral("name:") + identifier.toLower();
    // The block is checked before the password, so even a correct password is refused while the
    // wait lasts.
    if (const qint64 wait = m_throttle.secondsBlocked(throttleKey); wait > 0)
        throw ApiError::tooManyRequests(
            QStringLiteral("Too many failed sign-in attempts. Please try again in %1.")
                .arg(minutesText(wait)));
    // Only an unknown identifier or a wrong password counts as a failure. An inactive account is
    // reported only to someone who gave its correct password.
    if (!found || !PasswordHasher::verify(password, row.value(1).toString())) {
        m_throttle.recordFailure(throttleKey);
        throw ApiError::unauthorized(
            QStringLiteral("Invalid credentials. Please check your details and try again."));
    }
    if (row.value(2).toInt() != 1)
        throw ApiError::forbidden(
            QStringLiteral("This account is inactive. Please contact an administrator."));
    m_throttle.reset(throttleKey);

    const qint64 userId = row.value(0).toLongLong();
    // Without MFA the session opens at once; openSession's inserts and update share this
    // transaction.
    if (row.value(4).toInt() != 1) {
        Transaction tx(m_db);
        const QJsonObject data = openSession(userId);
        tx.commit();
        return ApiReply::ok(QStringLiteral("Login successful"), data);
    }

    // SMS is offered only when the flag is set and a phone number exists. Email depends on the
    // flag alone.
    const bool byEmail = row.value(5).toInt() == 1;
    const bool bySms = row.value(6).toInt() == 1 && !row.value(8).isNull();
    const QString setupToken = SecureRandom::token();
    // Only the digest of the setup token is stored. The raw token returned below is the sole way
    // to continue this sign-in.
    m_db.run(QStringLiteral("INSERT INTO mfa_challenges(user_id, token_hash, expires_at) VALUES(?, ?, ?)"),
             {userId, digest(setupToken), laterText(kChallengeLifetimeSeconds)});
    QJsonArray channels;
    if (byEmail)
        channels.append(QStringLiteral("email"));
    if (bySms)
        channels.append(QStringLiteral("sms"));
    // A masked field is an empty string when its channel is not offered.
    const QJsonObject data{
        {QStringLiteral("mfaRequired"), true},
        {QStringLiteral("mfaSetupToken"), setupToken},
        {QStringLiteral("maskedEmail"), byEmail ? ContactMasker::email(row.value(7).toString()) : QString()},
        {QStringLiteral("maskedPhone"), bySms ? ContactMasker::phone(row.value(8).toString()) : QString()},
        {QStringLiteral("channels"), channels}};
    return ApiReply::ok(QStringLiteral("Verification required. Choose where to receive your code."), data);
}

// The challenge must exist, be unconsumed and unexpired, and belong to an active account. Channel
// is checked only when non-empty, because requiredText has already flagged an empty one.
ApiReply AuthService::requestMfaCode(const QJsonObject& body) {
    BodyReader reader(body);
    const QString setupToken =
        reader.requiredText(QStringLiteral("mfaSetupToken"), QStringLiteral("Verification session"));
    const QString channel = reader.requiredText(QStringLiteral("channel"), QStringLiteral("Channel"));
    if (!channel.isEmpty() && channel != QLatin1String("sms") && channel != QLatin1String("email"))
        reader.addError(QStringLiteral("channel"), QStringLiteral("Channel must be \"sms\" or \"email\""));
    reader.throwIfInvalid();

    QSqlQuery row =
        m_db.run(QStringLiteral("SELECT c.id, c.expires_at, c.consumed_at, c.code_sent_at, u.username,"
                                " u.email, u.phone_number, u.mfa_email, u.mfa_sms, u.is_active"
                                " FROM mfa_challenges c JOIN users u ON u.id = c.user_id"
                                " WHERE c.token_hash = ?"),
                 {digest(setupToken)});
    if (!row.next() || !row.value(2).isNull() || hasPassed(row.value(1).toString()) ||
        row.value(9).toInt() != 1)
        throw ApiError::unauthorized(kChallengeEnded);

    const bool sms = channel == QLatin1String("sms");
    const QString destination = sms ? row.value(6).toString() : row.value(5).toString();
    const bool allowed =
        sms ? (row.value(8).toInt() == 1 && !destination.isEmpty()) : row.value(7).toInt() == 1;
    if (!allowed) {
        const QString message = sms ? QStringLiteral("This account cannot receive codes by SMS.")
                                    : QStringLiteral("This account cannot receive codes by e-mail.");
        throw ApiError::unprocessable(message, QJsonObject{{QStringLiteral("channel"), message}});
    }
    // code_sent_at is NULL before the first code. As an example, if the resend interval were 60
    // seconds and the last code went out 20 seconds ago, the reply would ask for 40 more seconds.
    if (!row.value(3).isNull()) {
        const qint64 since =
            QDateTime::fromString(row.value(3).toString(), Qt::ISODate).secsTo(m_clock.now());
        if (since < kCodeResendSeconds)
            throw ApiError::tooManyRequests(
                QStringLiteral("Please wait %1 seconds before requesting a new code.")
                    .arg(kCodeResendSeconds - since));
    }

    const QString code = SecureRandom::sixDigitCode();
    const qint64 challengeId = row.value(0).toLongLong();
    // A new code replaces the previous one, gets a fresh expiry and resets attempts to 0, so each
    // code has its own attempt budget.
    m_db.run(QStringLiteral("UPDATE mfa_challenges SET code_hash = ?, code_expires_at = ?, code_sent_at = ?,"
                            " attempts = 0 WHERE id = ?"),
             {digest(setupToken + QLatin1Char(':') + code), laterText(kCodeLifetimeSeconds), nowText(),
              challengeId});
    // The arguments are the channel, the destination, the username, the purpose, the code and the
    // message text.
    m_outbox.send(channel, destination, row.value(4).toString(), QStringLiteral("sign_in"), code,
                  QStringLiteral("Your Rollvane sign-in code is %1. It expires in 2 minutes.").arg(code));
    const QString masked = sms ? ContactMasker::phone(destination) : ContactMasker::email(destination);
    return ApiReply::ok(QStringLiteral("Verification code sent to %1.").arg(masked));
}

// A missing code_hash means no code was requested yet, which is a bad request rather than an
// expired session. checkCode returns only on a match and throws in every other case.
ApiReply AuthService::verifyMfa(const QJsonObject& body) {
    BodyReader reader(body);
    const QString setupToken =
        reader.requiredText(QStringLiteral("mfaSetupToken"), QStringLiteral("Verification session"));
    const QString code = reader.requiredText(QStringLiteral("code"), QStringLiteral("Verification code"));
    reader.throwIfInvalid();

    QSqlQuery row =
        m_db.run(QStringLiteral("SELECT c.id, c.user_id, c.expires_at, c.consumed_at, c.code_hash,"
                                " c.code_expires_at, c.attempts, u.is_active"
                                " FROM mfa_challenges c JOIN users u ON u.id = c.user_id"
                                " WHERE c.token_hash = ?"),
                 {digest(setupToken)});
    if (!row.next() || !row.value(3).isNull() || hasPassed(row.value(2).toString()) ||
        row.value(7).toInt() != 1)
        throw ApiError::unauthorized(kChallengeEnded);
    if (row.value(4).isNull())
        throw ApiError::badRequest(QStringLiteral("Please request a verification code first."));
    const qint64 challengeId = row.value(0).toLongLong();
    checkCode(QStringLiteral("mfa_challenges"), challengeId, row.value(6).toInt(), row.value(4).toString(),
              row.value(5).toString(), digest(setupToken + QLatin1Char(':') + code),
              QStringLiteral("verification code"));

    // Consuming the challenge and opening the session commit together. A replay of the same token
    // then fails on consumed_at.
    Transaction tx(m_db);
    m_db.run(QStringLiteral("UPDATE mfa_challenges SET consumed_at = ? WHERE id = ?"),
             {nowText(), challengeId});
    const QJsonObject data = openSession(row.value(1).toLongLong());
    tx.commit();
    return ApiReply::ok(QStringLiteral("Verification successful"), data);
}

// A used token, a revoked session, an expired token and an inactive account all give the same
// answer. The role comes from the users row, so the new access token carries the current role.
ApiReply AuthService::refresh(const QJsonObject& body) {
    BodyReader reader(body);
    const QString token =
        reader.requiredText(QStringLiteral("refreshToken"), QStringLiteral("Refresh token"));
    reader.throwIfInvalid();

    QSqlQuery row =
        m_db.run(QStringLiteral("SELECT t.id, t.session_id, t.expires_at, t.used_at, s.revoked_at, u.id,"
                                " u.role, u.is_active FROM refresh_tokens t"
                                " JOIN sessions s ON s.id = t.session_id JOIN users u ON u.id = s.user_id"
                                " WHERE t.token_hash = ?"),
                 {digest(token)});
    if (!row.next() || !row.value(3).isNull() || !row.value(4).isNull() ||
        hasPassed(row.value(2).toString()) || row.value(7).toInt() != 1)
        throw ApiError::unauthorized(kSessionEnded);

    const qint64 sessionId = row.value(1).toLongLong();
    const qint64 userId = row.value(5).toLongLong();
    Transaction tx(m_db);
    // Rotation: the presented token is spent; only the new one works from now on.
    m_db.run(QStringLiteral("UPDATE refresh_tokens SET used_at = ? WHERE id = ?"), {nowText(), row.value(0)});
    const QJsonObject data{
        {QStringLiteral("accessToken"), accessToken(userId, row.value(6).toString(), sessionId)},
        {QStringLiteral("refreshToken"), addRefreshToken(sessionId)},
        {QStringLiteral("user"), RecordJson::userById(m_db, userId)}};
    tx.commit();
    return ApiReply::ok(QStringLiteral("Token refreshed"), data);
}

// Only the session of the presented access token ends, together with its unused refresh tokens;
// other sessions of the user stay open.
ApiReply AuthService::logout(const AuthUser& user) {
    Transaction tx(m_db);
    m_db.run(QStringLiteral("UPDATE sessions SET revoked_at = ? WHERE id = ?"), {nowText(), user.sessionId});
    m_db.run(QStringLiteral("UPDATE refresh_tokens SET used_at = ? WHERE session_id = ? AND used_at IS NULL"),
             {nowText(), user.sessionId});
    tx.commit();
    return ApiReply::ok(QStringLiteral("Logged out successfully"));
}

ApiReply AuthService::profile(const AuthUser& user) {
    return ApiReply::ok(QStringLiteral("Profile retrieved"), RecordJson::userById(m_db, user.id));
}

// Inactive accounts are treated as not found. The resend wait uses the latest code_sent_at across
// all of the user's resets, so starting a new reset does not bypass it.
ApiReply AuthService::forgotPassword(const QJsonObject& body) {
    BodyReader reader(body);
    const QString identifier =
        reader.requiredText(QStringLiteral("identifier"), QStringLiteral("Email, username or phone number"));
    reader.throwIfInvalid();

    QSqlQuery row =
        m_db.run(QStringLiteral("SELECT id, username, email, phone_number FROM users"
                                " WHERE is_active = 1 AND (email = ? OR username = ? OR phone_number = ?)"
                                " LIMIT 1"),
                 {identifier, identifier, identifier});
    if (!row.next())
        throw ApiError::notFound(
            QStringLiteral("No active account matches that email, username or phone number."));
    const qint64 userId = row.value(0).toLongLong();
    const QVariant lastSent = m_db.scalar(
        QStringLiteral("SELECT MAX(code_sent_at) FROM password_resets WHERE user_id = ?"), {userId});
    if (!lastSent.isNull()) {
        const qint64 since = QDateTime::fromString(lastSent.toString(), Qt::ISODate).secsTo(m_clock.now());
        if (since < kCodeResendSeconds)
            throw ApiError::tooManyRequests(
                QStringLiteral("Please wait %1 seconds before requesting a new code.")
                    .arg(kCodeResendSeconds - since));
    }

    // A phone number as identifier means the person expects a text message.
    const bool sms = isAllDigits(identifier) && !row.value(3).isNull();
    const QString channel = sms ? QStringLiteral("sms") : QStringLiteral("email");
    const QString destination = sms ? row.value(3).toString() : row.value(2).toString();
    const QString resetToken = SecureRandom::token();
    const QString code = SecureRandom::sixDigitCode();
    Transaction tx(m_db);
    // Every open reset of the user is spent first, so only the token issued below can complete a
    // reset.
    m_db.run(QStringLiteral("UPDATE password_resets SET used_at = ? WHERE user_id = ? AND used_at IS NULL"),
             {nowText(), userId});
    m_db.run(QStringLiteral(
                 "INSERT INTO password_resets(user_id, token_hash, expires_at, code_hash, code_expires_at,"
                 " code_sent_at) VALUES(?, ?, ?, ?, ?, ?)"),
             {userId, digest(resetToken), laterText(kChallengeLifetimeSeconds),
              digest(resetToken + QLatin1Char(':') + code), laterText(kCodeLifetimeSeconds), nowText()});
    tx.commit();
    // The code is sent only after the reset row is committed.
    m_outbox.send(
        channel, destination, row.value(1).toString(), QStringLiteral("password_reset"), code,
        QStringLiteral("Your Rollvane password reset code is %1. It expires in 2 minutes.").arg(code));
    const QString masked = sms ? ContactMasker::phone(destination) : ContactMasker::email(destination);
    // The reset token comes back in the reply while the code goes to the contact, and
    // resetPassword needs both.
    return ApiReply::ok(QStringLiteral("A password reset code has been sent to %1.").arg(masked),
                        QJsonObject{{QStringLiteral("resetToken"), resetToken}});
}

ApiReply AuthService::resetPassword(const QJsonObject& body) {
    BodyReader reader(body);
    const QString resetToken =
        reader.requiredText(QStringLiteral("resetToken"), QStringLiteral("Reset session"));
    const QString code = reader.requiredText(QStringLiteral("code"), QStringLiteral("Reset code"));
    const QString newPassword =
        reader.requiredText(QStringLiteral("newPassword"), QStringLiteral("New password"));
    // The length rule is skipped for an empty value, which requiredText has already flagged.
    if (!newPassword.isEmpty() && newPassword.size() < kMinPasswordLength)
        reader.addError(
            QStringLiteral("newPassword"),
            QStringLiteral("New password must be at least %1 characters").arg(kMinPasswordLength));
    reader.throwIfInvalid();

    QSqlQuery row = m_db.run(
        QStringLiteral("SELECT id, user_id, expires_at, used_at, code_hash, code_expires_at, attempts"
                       " FROM password_resets WHERE token_hash = ?"),
        {digest(resetToken)});
    // A spent or expired reset, or an unknown token, gives one shared message; the account's
    // active flag is not checked here.
    if (!row.next() || !row.value(3).isNull() || hasPassed(row.value(2).toString()))
        throw ApiError::unauthorized(kResetEnded);
    const qint64 resetId = row.value(0).toLongLong();
    const qint64 userId = row.value(1).toLongLong();
    checkCode(QStringLiteral("password_resets"), resetId, row.value(6).toInt(), row.value(4).toString(),
              row.value(5).toString(), digest(resetToken + QLatin1Char(':') + code),
              QStringLiteral("reset code"));

    // The new password, the spent reset and the revocation of every open session commit together.
    Transaction tx(m_db);
    m_db.run(QStringLiteral("UPDATE users SET password_hash = ?, updated_at = ? WHERE id = ?"),
             {PasswordHasher::hash(newPassword), nowText(), userId});
    m_db.run(QStringLiteral("UPDATE password_resets SET used_at = ? WHERE id = ?"), {nowText(), resetId});
    // Whoever knew the old password is signed out everywhere.
    m_db.run(QStringLiteral("UPDATE sessions SET revoked_at = ? WHERE user_id = ? AND revoked_at IS NULL"),
             {nowText(), userId});
    tx.commit();
    // Clears the failure counter, so the account can sign in with the new password at once even if
    // it was blocked.
    m_throttle.reset(QStringLiteral("user:") + QString::number(userId));
    return ApiReply::ok(
        QStringLiteral("Your password has been reset. You can now sign in with the new password."));
}

// Has no transaction of its own; callers open one. The role is read from the account so the token
// matches the stored role.
QJsonObject AuthService::openSession(qint64 userId) {
    const QString role =
        m_db.scalar(QStringLiteral("SELECT role FROM users WHERE id = ?"), {userId}).toString();
    const qint64 sessionId = m_db.insert(
        QStringLiteral("INSERT INTO sessions(user_id, created_at) VALUES(?, ?)"), {userId, nowText()});
    m_db.run(QStringLiteral("UPDATE users SET last_login_at = ? WHERE id = ?"), {nowText(), userId});
    return {{QStringLiteral("accessToken"), accessToken(userId, role, sessionId)},
            {QStringLiteral("refreshToken"), addRefreshToken(sessionId)},
            {QStringLiteral("user"), RecordJson::userById(m_db, userId)}};
}

// exp is iat plus the configured lifetime. For example, with a lifetime of 900 seconds, a token
// issued at second 1000 expires at 1900.
QString AuthService::accessToken(qint64 userId, const QString& role, qint64 sessionId) const {
    const qint64 now = m_clock.now().toSecsSinceEpoch();
    return m_signer.sign({{QStringLiteral("sub"), QString::number(userId)},
                          {QStringLiteral("role"), role},
                          {QStringLiteral("sid"), sessionId},
                          {QStringLiteral("iat"), now},
                          {QStringLiteral("exp"), now + m_accessTtlSeconds}});
}

// The raw token is returned once, and only its digest is stored.
QString AuthService::addRefreshToken(qint64 sessionId) {
    const QString token = SecureRandom::token();
    m_db.run(QStringLiteral("INSERT INTO refresh_tokens(session_id, token_hash, expires_at) VALUES(?, ?, ?)"),
             {sessionId, digest(token), laterText(kRefreshLifetimeSeconds)});
    return token;
}

// The checks run in order: attempt limit, code expiry, then the match. A wrong code increments
// attempts on the given table's row before throwing.
void AuthService::checkCode(const QString& table, qint64 rowId, int attempts, const QString& storedHash,
                            const QString& codeExpiresAt, const QString& givenHash, const QString& what) {
    if (attempts >= kMaxCodeAttempts)
        throw ApiError::tooManyRequests(
            QStringLiteral("Too many incorrect attempts. Please request a new code."));
    if (hasPassed(codeExpiresAt))
        throw ApiError::unauthorized(
            QStringLiteral("The %1 has expired. Please request a new code.").arg(what));
    if (givenHash == storedHash)
        return;
    // Counted outside any transaction: the refusal below must not roll the count back.
    m_db.run(QStringLiteral("UPDATE %1 SET attempts = attempts + 1 WHERE id = ?").arg(table), {rowId});
    // For example, with a limit of 5, a wrong code after 2 earlier misses leaves 5 - 2 - 1 = 2
    // attempts. After 4 misses it leaves 0, so the reply says to request a new code.
    const int left = kMaxCodeAttempts - attempts - 1;
    if (left <= 0)
        throw ApiError::tooManyRequests(
            QStringLiteral("Too many incorrect attempts. Please request a new code."));
    throw ApiError::unauthorized(QStringLiteral("Incorrect %1. %2 attempt(s) left.").arg(what).arg(left));
}

// Times are stored as ISO text from the server clock, and hasPassed parses them back.
QString AuthService::nowText() const {
    return m_clock.now().toString(Qt::ISODate);
}

QString AuthService::laterText(qint64 seconds) const {
    return m_clock.now().addSecs(seconds).toString(Qt::ISODate);
}

// An empty or unparseable time counts as passed, so a missing expiry never keeps a token or code
// valid. A moment exactly equal to now also counts as passed.
bool AuthService::hasPassed(const QString& isoTime) const {
    const QDateTime moment = QDateTime::fromString(isoTime, Qt::ISODate);
    return !moment.isValid() || moment <= m_clock.now();
}
