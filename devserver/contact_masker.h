#pragma once

#include <QString>

// Shortened forms of an address that tell the owner where a code went without revealing it.
class ContactMasker {
public:
    static QString email(const QString& address);
    static QString phone(const QString& number);
};
