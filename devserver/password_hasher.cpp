/*
 * Hashes passwords with OpenSSL's PBKDF2-HMAC-SHA256 into a four-part string separated by "$":
 * scheme, iteration count, base64 salt and base64 key. Verification splits that string and
 * re-derives a key with the stored salt and count. It returns false rather than throwing on any
 * malformed stored value.
 */
#include "password_hasher.h"

#include "secure_random.h"

#include <QStringList>

#include <openssl/crypto.h>
#include <openssl/evp.h>

namespace {

const QString kScheme = QStringLiteral("pbkdf2_sha256");
constexpr int kKeyLength = 32;

// Returns an empty array when OpenSSL reports failure. verify treats an empty result as a
// mismatch.
QByteArray derive(const QByteArray& password, const QByteArray& salt, int iterations) {
    QByteArray key(kKeyLength, Qt::Uninitialized);
    const int ok = PKCS5_PBKDF2_HMAC(password.constData(), static_cast<int>(password.size()),
                                     reinterpret_cast<const unsigned char*>(salt.constData()),
                                     static_cast<int>(salt.size()), iterations, EVP_sha256(), kKeyLength,
                                     reinterpret_cast<unsigned char*>(key.data()));
    return ok == 1 ? key : QByteArray();
}

}  // namespace

QString PasswordHasher::hash(const QString& password) {
    // A fresh 16-byte salt for each hash means the same password produces a different stored
    // string every time.
    const QByteArray salt = SecureRandom::bytes(16);
    const QByteArray key = derive(password.toUtf8(), salt, kIterations);
    return QStringList{kScheme, QString::number(kIterations), QString::fromLatin1(salt.toBase64()),
                       QString::fromLatin1(key.toBase64())}
        .join(QLatin1Char('$'));
}

bool PasswordHasher::verify(const QString& password, const QString& stored) {
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts.at(0) != kScheme)
        return false;
    bool numeric = false;
    const int iterations = parts.at(1).toInt(&numeric);
    // A non-numeric or zero count is refused before any key derivation runs.
    if (!numeric || iterations < 1)
        return false;
    const QByteArray salt = QByteArray::fromBase64(parts.at(2).toLatin1());
    const QByteArray expected = QByteArray::fromBase64(parts.at(3).toLatin1());
    const QByteArray actual = derive(password.toUtf8(), salt, iterations);
    // Lengths and emptiness are checked first, because CRYPTO_memcmp compares a fixed number of
    // bytes in constant time.
    return actual.size() == expected.size() && !actual.isEmpty() &&
           CRYPTO_memcmp(actual.constData(), expected.constData(), static_cast<size_t>(actual.size())) == 0;
}
