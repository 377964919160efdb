/*
 * Draws every value from QRandomGenerator::system(), the generator backed by the operating system.
 * The byte source feeds the text token.
 */
#include "secure_random.h"

#include <QRandomGenerator>

QByteArray SecureRandom::bytes(int count) {
    QByteArray out(count, Qt::Uninitialized);
    for (int i = 0; i < count; ++i)
        out[i] = static_cast<char>(QRandomGenerator::system()->bounded(256));
    return out;
}

QString SecureRandom::token(int byteCount) {
    // This uses URL-safe Base64 without padding, so the default 32 bytes become 43 characters.
    return QString::fromLatin1(
        bytes(byteCount).toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString SecureRandom::sixDigitCode() {
    // bounded(1000000) yields 0 to 999999. The number is zero-padded to six places, so 42 becomes
    // "000042".
    return QStringLiteral("%1").arg(QRandomGenerator::system()->bounded(1000000), 6, 10, QLatin1Char('0'));
}

QString SecureRandom::password() {
    // 12 characters from an alphabet without look-alikes, easy to type from a terminal.
    static const QString alphabet = QStringLiteral("abcdefghjkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789");
    QString out;
    // Each character is drawn independently from the 55-character alphabet.
    for (int i = 0; i < 12; ++i)
        out.append(alphabet.at(QRandomGenerator::system()->bounded(alphabet.size())));
    return out;
}
