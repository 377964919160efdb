#pragma once

#include <QString>

// Salted PBKDF2-HMAC-SHA256. The stored form names the algorithm and the iteration count, so
// hashes made with an older count keep verifying after the count is raised.
class PasswordHasher {
public:
    static constexpr int kIterations = 100000;

    static QString hash(const QString& password);
    static bool verify(const QString& password, const QString& stored);
};
