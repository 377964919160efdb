/*
 * Checks a phone number against the single accepted format and returns the first problem it finds.
 */
#include "phone_rule.h"

// Leading and trailing blanks are trimmed first. The checks run in order: empty, non-digit,
// leading zero, then length. So "712345678" gets the leading-zero message, not the length message.
QString PhoneRule::problem(const QString& value) {
    const QString v = value.trimmed();
    if (v.isEmpty())
        return QStringLiteral("Phone number is required");
    for (const QChar c : v) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return QStringLiteral("Phone number must contain only numbers");
    }
    if (!v.startsWith(QLatin1Char('0')))
        return QStringLiteral("Phone number must start with 0 (e.g. 07XXXXXXXX)");
    if (v.size() != 10)
        return QStringLiteral("Phone number must be exactly 10 digits (e.g. 0712345678)");
    return {};
}
