#pragma once

#include <QString>
#include <optional>

// The one phone format the system accepts: a local ten-digit number starting with 0.
class PhoneValidator {
public:
    // None when the value is acceptable, otherwise the message to show. A null or blank value is
    // acceptable only when the field is optional. Surrounding blanks are ignored; the value is not changed.
    static std::optional<QString> validateLocalPhone(const QString& value, bool isOptional = false);

    // True when the value, without surrounding blanks, is one or more of the digits 0 to 9 and nothing
    // else. Tells a phone number apart from a user name or e-mail address at sign-in.
    static bool isNumericOnly(const QString& value);
};
