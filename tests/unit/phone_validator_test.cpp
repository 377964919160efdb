/*
 * Table-driven checks of PhoneValidator: validateLocalPhone gives no value for an acceptable
 * number and one message otherwise, and isNumericOnly says whether text is all digits once
 * surrounding blanks are trimmed. The rows pin the order in which faults are reported. Missing
 * input comes first, and it is accepted when the field is optional. Any non-digit comes next, even
 * when the start or the length is also wrong. Then the leading 0 is checked, and only then the
 * count of ten digits.
 */
#include <QTest>

#include "utils/phone_validator.h"

class PhoneValidatorTest : public QObject {
    Q_OBJECT

private slots:
    void validateLocalPhone_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("isOptional");
        QTest::addColumn<QString>("expected");  // null: acceptable

        const QString required = "Phone number is required";
        const QString onlyNumbers = "Phone number must contain only numbers";
        const QString startWithZero = "Phone number must start with 0 (e.g. 07XXXXXXXX)";
        const QString tenDigits = "Phone number must be exactly 10 digits (e.g. 0712345678)";

        QTest::newRow("valid") << "0712345678" << false << QString();
        // Surrounding blanks and tabs are trimmed before any check, so this row passes while an
        // inner blank fails.
        QTest::newRow("valid with blanks around") << "  0712345678 \t" << false << QString();
        QTest::newRow("empty") << "" << false << required;
        QTest::newRow("null") << QString() << false << required;
        QTest::newRow("blanks") << "   " << false << required;
        QTest::newRow("empty optional") << "" << true << QString();
        QTest::newRow("blanks optional") << "  " << true << QString();
        // Optional only excuses empty input: "12" is still checked, and the missing leading 0 is
        // reported before its length.
        QTest::newRow("optional still checked") << "12" << true << startWithZero;
        // Nine digits starting with 7 fail on the start rather than on the length, so the start
        // check comes first.
        QTest::newRow("nine digits starting with 7") << "712345678" << false << startWithZero;
        QTest::newRow("eleven digits") << "07123456789" << false << tenDigits;
        QTest::newRow("nine digits starting with 0") << "071234567" << false << tenDigits;
        QTest::newRow("hyphen") << "0712-345678" << false << onlyNumbers;
        // The plus sign is reported as a non-digit before the missing leading 0 is.
        QTest::newRow("international") << "+254712345678" << false << onlyNumbers;
        QTest::newRow("inner blank") << "0712 345678" << false << onlyNumbers;
        // Only ASCII 0 to 9 count as numbers: digits from another script are rejected as
        // non-numeric.
        QTest::newRow("non-ASCII digits") << QString::fromUtf8("٠٧١٢٣٤٥٦٧٨") << false << onlyNumbers;
    }

    void validateLocalPhone() {
        QFETCH(QString, value);
        QFETCH(bool, isOptional);
        QFETCH(QString, expected);
        const std::optional<QString> message = PhoneValidator::validateLocalPhone(value, isOptional);
        // value_or alone cannot tell no message from an empty one, so the next compare pins that a
        // null expected means no value at all.
        QCOMPARE(message.value_or(QString()), expected);
        QCOMPARE(message.has_value(), !expected.isNull());
    }

    void optionalDefaultsToFalse() {
        // With the second argument left out the field is required, so empty input gets the
        // required message.
        QCOMPARE(PhoneValidator::validateLocalPhone(""), std::optional<QString>("Phone number is required"));
    }

    void isNumericOnly_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("expected");
        QTest::newRow("empty") << "" << false;
        // Blanks alone leave nothing after trimming, and empty text is not numeric.
        QTest::newRow("blanks") << "  " << false;
        QTest::newRow("digits with blanks around") << " 123 " << true;
        QTest::newRow("letter") << "12a" << false;
        QTest::newRow("e-mail") << "ann@example.org" << false;
        QTest::newRow("plus sign") << "+254712" << false;
    }

    void isNumericOnly() {
        QFETCH(QString, value);
        QFETCH(bool, expected);
        QCOMPARE(PhoneValidator::isNumericOnly(value), expected);
    }
};

QTEST_GUILESS_MAIN(PhoneValidatorTest)
#include "phone_validator_test.moc"
