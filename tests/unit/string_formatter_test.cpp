/*
 * Table-driven checks of StringFormatter. capitalizeWords trims, collapses blanks and title-cases
 * each piece split by a blank or a hyphen; an apostrophe does not start a piece.
 * formatToLocaleString turns timestamp text into local text such as "5 Mar 2025, 05:07 PM": "N/A"
 * for blank input, and the input unchanged when it is not a valid date. The expected texts rely on
 * the fixed zone set in main, which initTestCase checks first.
 */
#include <QCoreApplication>
#include <QTest>
#include <ctime>

#include "utils/string_formatter.h"

class StringFormatterTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // The device's zone is fixed by main() so that the expected texts do not depend on this machine.
        QCOMPARE(QDateTime(QDate(2025, 3, 5), QTime(12, 0), Qt::UTC).toLocalTime().time(), QTime(15, 0));
    }

    void capitalizeWords_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("hyphen and apostrophe") << "  mary-jane \t  O'NEIL \n"
                                               << "Mary-Jane O'neil";
        // Pieces left empty between two hyphens are kept, so both hyphens survive.
        QTest::newRow("empty pieces kept") << "a--b"
                                           << "A--B";
        QTest::newRow("leading hyphen") << "-ann"
                                        << "-Ann";
        QTest::newRow("blanks") << "   "
                                << "";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("upper case") << "JOHN SMITH"
                                    << "John Smith";
        QTest::newRow("accented") << QString::fromUtf8("élodie ÅSA") << QString::fromUtf8("Élodie Åsa");
        // The first letter lies outside the Basic Multilingual Plane, so it is a surrogate pair.
        // Upper-casing must act on the whole code point, and the rest stays lower case.
        QTest::newRow("non-BMP first letter") << QString::fromUtf8("𐐨𐐨") << QString::fromUtf8("𐐀𐐨");
    }

    void capitalizeWords() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(StringFormatter::capitalizeWords(text), expected);
    }

    void formatToLocaleString_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // The test device sits at UTC+3.
        QTest::newRow("blank separator, no zone, read as UTC") << "2025-03-05 14:07:00"
                                                               << "5 Mar 2025, 05:07 PM";
        QTest::newRow("T separator, no zone, read as UTC") << "2025-03-05T11:07:00.123"
                                                           << "5 Mar 2025, 02:07 PM";
        QTest::newRow("Z") << "2025-03-05T11:07:00.000Z"
                           << "5 Mar 2025, 02:07 PM";
        // Fractions finer than milliseconds are accepted and do not change the minute shown.
        QTest::newRow("microseconds") << "2025-03-05T11:07:00.123456Z"
                                      << "5 Mar 2025, 02:07 PM";
        QTest::newRow("positive offset") << "2025-03-05T14:07:00+03:00"
                                         << "5 Mar 2025, 02:07 PM";
        // The offset is applied: 14:07 at -05:00 is 19:07 UTC, and 22:07 at UTC+3, shown as 10:07
        // PM.
        QTest::newRow("negative offset honoured") << "2025-03-05T14:07:00-05:00"
                                                  << "5 Mar 2025, 10:07 PM";
        // 22:30 UTC plus 3 hours passes midnight, so the day moves on too.
        QTest::newRow("crosses midnight") << "2025-03-05T22:30:00Z"
                                          << "6 Mar 2025, 01:30 AM";
        // 09:00 UTC is 12:00 local time, which the 12-hour clock shows as 12:00 PM.
        QTest::newRow("noon") << "2025-09-05T09:00:00Z"
                              << "5 Sep 2025, 12:00 PM";
        // A date alone is taken as local midnight. Read as UTC, it would show 03:00 AM.
        QTest::newRow("date only is local midnight") << "2025-03-05"
                                                     << "5 Mar 2025, 12:00 AM";
        QTest::newRow("empty") << ""
                               << "N/A";
        QTest::newRow("blanks") << "   "
                                << "N/A";
        QTest::newRow("not a date") << "yesterday"
                                    << "yesterday";
        // A date that does not exist fails to parse and is returned as it was given.
        QTest::newRow("impossible date") << "2025-02-30 10:00:00"
                                         << "2025-02-30 10:00:00";
        QTest::newRow("text with plus") << "call +254"
                                        << "call +254";
    }

    void formatToLocaleString() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(StringFormatter::formatToLocaleString(text), expected);
    }
};

int main(int argc, char** argv) {
    // A device at UTC+3 without daylight saving ("Etc/GMT-3" is POSIX for three hours east), set before
    // anything reads the time zone.
    qputenv("TZ", "Etc/GMT-3");
    // tzset makes the C library re-read TZ before QCoreApplication and the tests consult the zone.
    tzset();
    QCoreApplication app(argc, argv);
    StringFormatterTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "string_formatter_test.moc"
