#pragma once

#include <QByteArray>
#include <QString>

// Unpredictable values from the operating system's generator.
class SecureRandom {
public:
    static QByteArray bytes(int count);
    // URL-safe text carrying the given number of random bytes.
    static QString token(int byteCount = 32);
    static QString sixDigitCode();
    static QString password();
};
