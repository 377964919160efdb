#pragma once

#include <QString>

// The one phone format the service stores: ten digits starting with 0.
class PhoneRule {
public:
    // The message explaining what is wrong with `value`, or an empty text when it is acceptable.
    static QString problem(const QString& value);
};
