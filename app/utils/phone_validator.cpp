/*
 * Checks local phone numbers against rules applied in a fixed order, so the first rule that fails
 * decides the message; the value itself is never changed.
 */
#include "phone_validator.h"

#include <algorithm>

namespace {

// Only ASCII digits: other scripts' digits are not part of a dialable local number.
bool isAsciiDigits(const QString& text) {
    return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
}

}  // namespace

std::optional<QString> PhoneValidator::validateLocalPhone(const QString& value, bool isOptional) {
    const QString trimmed = value.trimmed();
    if (trimmed.isEmpty()) {
        if (isOptional) {
            return std::nullopt;
        }
        return QStringLiteral("Phone number is required");
    }
    // The order is digits, then the leading 0, then the length. E.g. "+254712" fails the digit
    // rule, "712345678" the leading-0 rule and "07123" the length rule.
    if (!isAsciiDigits(trimmed)) {
        return QStringLiteral("Phone number must contain only numbers");
    }
    if (!trimmed.startsWith(QLatin1Char('0'))) {
        return QStringLiteral("Phone number must start with 0 (e.g. 07XXXXXXXX)");
    }
    if (trimmed.size() != 10) {
        return QStringLiteral("Phone number must be exactly 10 digits (e.g. 0712345678)");
    }
    return std::nullopt;
}

bool PhoneValidator::isNumericOnly(const QString& value) {
    // A value that is blank after trimming gives false.
    return isAsciiDigits(value.trimmed());
}
