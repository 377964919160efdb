/*
 * Shortens an email address or phone number for display, and returns empty text when the input is
 * too short or malformed to mask.
 */
#include "contact_masker.h"

QString ContactMasker::email(const QString& address) {
    const qsizetype at = address.indexOf(QLatin1Char('@'));
    if (at < 1)
        return {};
    const QString local = address.left(at);
    const QString shown = local.size() > 2 ? local.left(1) + QStringLiteral("***") + local.right(1)
                                           : local.left(1) + QStringLiteral("***");
    return shown + address.mid(at);
}

QString ContactMasker::phone(const QString& number) {
    if (number.size() < 6)
        return {};
    // A ten-character number such as "0712345678" becomes "07******78".
    return number.left(2) + QString(number.size() - 4, QLatin1Char('*')) + number.right(2);
}
