/*
 * Tests how JwtUtils reads a token's "exp" claim into an expiry time and how much time is left
 * before it. Each test points the platform clock at a ManualClock, so "now" is fixed at kStart and
 * moves only when the test advances it. Tokens come from JwtTestTokens, whose signature part is
 * never checked.
 */
#include <QtTest>

#include "framework/platform.h"
#include "jwt_test_tokens.h"
#include "manual_clock.h"
#include "utils/jwt_utils.h"

using namespace std::chrono_literals;

namespace {

// 2026-01-01 12:00:00 UTC, the manual clock's default start.
constexpr qint64 kStart = 1767268800;

}  // namespace

class JwtUtilsTest : public QObject {
    Q_OBJECT

private slots:
    // init runs before each test slot, and cleanup runs after. cleanup assigns a default Platform,
    // which drops the pointer to _clock so no later code reads it.
    void init() { Platform::current().clock = &_clock; }
    void cleanup() { Platform::current() = Platform{}; }

    // A number or decimal-text exp gives its value, and every other exp type or malformed token
    // gives no expiry.
    void expiryIsReadFromNumberOrDecimalText_data() {
        QTest::addColumn<QString>("token");
        QTest::addColumn<qint64>("expected");  // -1: no expiry

        const auto withExp = [](const QJsonValue& exp) {
            return JwtTestTokens::token(
                QJsonObject{{QStringLiteral("exp"), exp}, {QStringLiteral("sub"), 3}});
        };
        QTest::newRow("whole number") << withExp(double(kStart)) << kStart;
        // A fractional seconds value is truncated, so kStart + 0.9 reads as kStart.
        QTest::newRow("fraction is truncated") << withExp(kStart + 0.9) << kStart;
        QTest::newRow("decimal text") << withExp(QString::number(kStart)) << kStart;
        QTest::newRow("text that is not a number") << withExp(QStringLiteral("soon")) << qint64(-1);
        // Fractional text is rejected even though a fractional number is accepted.
        QTest::newRow("fractional text") << withExp(QStringLiteral("1767268800.5")) << qint64(-1);
        QTest::newRow("boolean") << withExp(true) << qint64(-1);
        QTest::newRow("no exp") << JwtTestTokens::token(QJsonObject{{QStringLiteral("sub"), 3}})
                                << qint64(-1);
        // Payload lengths at each valid remainder modulo 4 check that unpadded base64url is padded
        // back correctly before decoding.
        for (int remainder : {0, 2, 3}) {
            QTest::addRow("payload padded from %d", remainder)
                << JwtTestTokens::tokenWithPayloadRemainder(
                       QJsonObject{{QStringLiteral("exp"), double(kStart)}}, remainder)
                << kStart;
        }
        // section(…, 0, 1) keeps only the header and payload, so a token needs exactly three
        // parts.
        QTest::newRow("two parts") << withExp(double(kStart)).section(QLatin1Char('.'), 0, 1) << qint64(-1);
        QTest::newRow("four parts") << withExp(double(kStart)) + QStringLiteral(".extra") << qint64(-1);
        // A base64 payload whose length is one past a multiple of four cannot decode.
        QTest::newRow("payload one past a multiple of four")
            << QStringLiteral("aGVhZA.eyJleHAiOjF9x.c2ln") << qint64(-1);
        QTest::newRow("payload a list") << JwtTestTokens::token(QByteArray("[1767268800]")) << qint64(-1);
        QTest::newRow("payload not UTF-8")
            << JwtTestTokens::token(QByteArray("{\"exp\":1,\"n\":\"\xff\"}")) << qint64(-1);
        QTest::newRow("payload not base64url") << QStringLiteral("aGVhZA.e+J/.c2ln") << qint64(-1);
        QTest::newRow("empty") << QString() << qint64(-1);
    }

    void expiryIsReadFromNumberOrDecimalText() {
        QFETCH(QString, token);
        QFETCH(qint64, expected);
        const std::optional<QDateTime> expiry = JwtUtils::getTokenExpiry(token);
        if (expected < 0) {
            QCOMPARE(expiry, std::nullopt);
            return;
        }
        QVERIFY(expiry.has_value());
        QCOMPARE(expiry->toSecsSinceEpoch(), expected);
        // The expiry comes back in local time, not UTC.
        QCOMPARE(expiry->timeSpec(), Qt::LocalTime);
    }

    // exp is 45 s after kStart. That gives 45000 ms left at the start, 0 ms exactly at the expiry
    // instant, and no value one millisecond later.
    void timeLeftIsNoneOncePassedAndZeroAtTheInstant() {
        const QString token = JwtTestTokens::token(QJsonObject{{QStringLiteral("exp"), double(kStart + 45)}});
        QCOMPARE(JwtUtils::getTimeUntilExpiry(token), std::optional(45000ms));
        _clock.advance(45s);
        QCOMPARE(JwtUtils::getTimeUntilExpiry(token), std::optional(0ms));
        _clock.advance(1ms);
        QCOMPARE(JwtUtils::getTimeUntilExpiry(token), std::nullopt);
    }

private:
    // Lives as long as the test object, so the pointer stored in init stays valid through each
    // slot.
    ManualClock _clock;
};

QTEST_GUILESS_MAIN(JwtUtilsTest)
#include "jwt_utils_test.moc"
