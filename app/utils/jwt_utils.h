#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <chrono>
#include <optional>

// Reads the payload of a JWT. The signature is not checked: the client only reads the expiry to plan its
// own refreshes and sign-outs, and the backend verifies every token it receives.
class JwtUtils {
public:
    // The payload as a JSON object; none unless the token has exactly three parts and its middle part is
    // base64url-encoded UTF-8 JSON holding an object.
    static std::optional<QJsonObject> decodeToken(const QString& token);
    // The instant of "exp" (seconds since 1970-01-01 UTC, a number or decimal text) in local time.
    static std::optional<QDateTime> getTokenExpiry(const QString& token);
    // The time left until the expiry on the platform clock, zero included; none when there is no readable
    // expiry or it has passed.
    static std::optional<std::chrono::milliseconds> getTimeUntilExpiry(const QString& token);
};
