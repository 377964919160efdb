/*
 * Exercises the backend's token signer, password hasher, phone rule and query parser directly,
 * with no HTTP in between, each slot building its inputs in memory and checking what comes back.
 * The token slots sign claims with one key at a fixed instant. They then change one of the token's
 * three dot-separated segments at a time and expect verify to refuse each altered form. The phone
 * and query slots are data-driven: Qt Test runs the body once for each row that the matching _data
 * slot adds.
 */
#include "password_hasher.h"
#include "phone_rule.h"
#include "query_params.h"
#include "token_signer.h"

#include <QJsonDocument>
#include <QTest>

// The pieces of the backend that guard sign-in and read requests, tested without HTTP.
class DevserverPartsTest : public QObject {
    Q_OBJECT

private slots:
    void signedTokenIsAcceptedUntilItsExpiry() {
        const TokenSigner signer(QByteArrayLiteral("0123456789abcdef0123456789abcdef"));
        const QDateTime now = QDateTime::fromSecsSinceEpoch(1'800'000'000, Qt::UTC);
        const QString token = signer.sign({{QStringLiteral("sub"), QStringLiteral("7")},
                                           {QStringLiteral("exp"), now.toSecsSinceEpoch() + 60}});
        const auto claims = signer.verify(token, now);
        QVERIFY(claims.has_value());
        QCOMPARE(claims->value(QStringLiteral("sub")).toString(), QStringLiteral("7"));
        // Expiry is exclusive at the claimed second: with exp = now + 60, verify still returns the
        // claims at now + 59 and returns nothing at now + 60.
        QVERIFY(signer.verify(token, now.addSecs(59)).has_value());
        QVERIFY(!signer.verify(token, now.addSecs(60)).has_value());
    }

    void tokenWithChangedPayloadOtherKeyOrNoSignatureIsRefused() {
        const TokenSigner signer(QByteArrayLiteral("0123456789abcdef0123456789abcdef"));
        const QDateTime now = QDateTime::fromSecsSinceEpoch(1'800'000'000, Qt::UTC);
        const QString token = signer.sign({{QStringLiteral("sub"), QStringLiteral("7")},
                                           {QStringLiteral("role"), QStringLiteral("data_clerk")},
                                           {QStringLiteral("exp"), now.toSecsSinceEpoch() + 60}});
        // parts[0] is the header, parts[1] the claims and parts[2] the signature; the forgeries
        // below reuse the genuine segments around a replaced one.
        const QStringList parts = token.split(QLatin1Char('.'));
        // Writes a segment the way the token's own segments are written, URL-safe base64 without
        // trailing '=', so a forged segment differs from a genuine one only in its content.
        const auto encode = [](const QByteArray& json) {
            return QString::fromLatin1(
                json.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
        };
        // Same sub and exp as the signed claims but a raised role; placed between the genuine
        // header and signature, it must fail because the signature no longer matches the payload.
        const QString promoted =
            encode(QByteArrayLiteral("{\"exp\":1800000060,\"role\":\"super_admin\",\"sub\":\"7\"}"));
        QVERIFY(!signer.verify(parts[0] + QLatin1Char('.') + promoted + QLatin1Char('.') + parts[2], now));

        // Another key must refuse the token even though its claims are otherwise valid and
        // unexpired.
        const TokenSigner other(QByteArrayLiteral("another key of thirty-two bytes!"));
        QVERIFY(!other.verify(token, now).has_value());

        // A header declaring alg none, the genuine claims and an empty signature segment; verify
        // has to refuse it.
        const QString unsigned_ = encode(QByteArrayLiteral("{\"alg\":\"none\",\"typ\":\"JWT\"}")) +
                                  QLatin1Char('.') + parts[1] + QLatin1Char('.');
        QVERIFY(!signer.verify(unsigned_, now).has_value());
        // Text that is not a token at all yields an empty optional rather than an error.
        QVERIFY(!signer.verify(QStringLiteral("not-a-token"), now).has_value());
    }

    void passwordHashIsSaltedAndVerifiesOnlyTheRightPassword() {
        const QString first = PasswordHasher::hash(QStringLiteral("correct horse"));
        const QString second = PasswordHasher::hash(QStringLiteral("correct horse"));
        // Two hashes of one password differ, so each carries its own salt, yet both verify below.
        QVERIFY(first != second);
        // The stored form starts with the algorithm name and the iteration count 100000, joined by
        // '$'.
        QVERIFY(first.startsWith(QStringLiteral("pbkdf2_sha256$100000$")));
        QVERIFY(PasswordHasher::verify(QStringLiteral("correct horse"), first));
        QVERIFY(PasswordHasher::verify(QStringLiteral("correct horse"), second));
        // A single trailing space is enough to be refused, so the password is compared as given,
        // not trimmed.
        QVERIFY(!PasswordHasher::verify(QStringLiteral("correct horse "), first));
        // A stored value that is not in the prefixed form, or is empty, just verifies as false.
        QVERIFY(!PasswordHasher::verify(QStringLiteral("correct horse"), QStringLiteral("plain text")));
        QVERIFY(!PasswordHasher::verify(QStringLiteral("x"), QString()));
    }

    // An empty QString in the problem column means the number is accepted, and surrounding blanks
    // are ignored. Each other row breaks one rule. 712345678 has nine digits but gets the
    // leading-zero message, so that check comes before the length check.
    void phoneRuleNamesWhatIsWrong_data() {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("problem");
        QTest::newRow("valid") << QStringLiteral("0712345678") << QString();
        QTest::newRow("blanks around") << QStringLiteral(" 0712345678 ") << QString();
        QTest::newRow("empty") << QString() << QStringLiteral("Phone number is required");
        QTest::newRow("plus sign") << QStringLiteral("+254712345678")
                                   << QStringLiteral("Phone number must contain only numbers");
        QTest::newRow("no leading zero")
            << QStringLiteral("712345678")
            << QStringLiteral("Phone number must start with 0 (e.g. 07XXXXXXXX)");
        QTest::newRow("eleven digits")
            << QStringLiteral("07123456789")
            << QStringLiteral("Phone number must be exactly 10 digits (e.g. 0712345678)");
    }

    void phoneRuleNamesWhatIsWrong() {
        QFETCH(QString, phone);
        QFETCH(QString, problem);
        QCOMPARE(PhoneRule::problem(phone), problem);
    }

    // Both %20 and '+' decode to a space and %26 to '&', so only a raw '&' separates pairs. A bare
    // name without '=' counts as present with empty text, and %2B gives a literal '+'.
    void queryReadsPercentAndFormEncoding_data() {
        QTest::addColumn<QByteArray>("query");
        QTest::addColumn<QString>("search");
        QTest::addColumn<bool>("hasSearch");
        QTest::newRow("percent") << QByteArrayLiteral("page=1&limit=5&search=a%20b%26c&status=")
                                 << QStringLiteral("a b&c") << true;
        QTest::newRow("form") << QByteArrayLiteral("page=1&limit=10&search=a+b%26c&attendanceStatus=all")
                              << QStringLiteral("a b&c") << true;
        QTest::newRow("bare name") << QByteArrayLiteral("page=1&limit=10&search&attendanceStatus=all")
                                   << QString() << true;
        QTest::newRow("absent") << QByteArrayLiteral("page=1") << QString() << false;
        QTest::newRow("literal plus") << QByteArrayLiteral("search=%2B254") << QStringLiteral("+254") << true;
    }

    void queryReadsPercentAndFormEncoding() {
        QFETCH(QByteArray, query);
        QFETCH(QString, search);
        QFETCH(bool, hasSearch);
        const QueryParams params = QueryParams::parse(query);
        // text() gives an empty string both for a bare name and for a missing one; only has()
        // tells them apart.
        QCOMPARE(params.text(QStringLiteral("search")), search);
        QCOMPARE(params.has(QStringLiteral("search")), hasSearch);
    }
};

QTEST_GUILESS_MAIN(DevserverPartsTest)
#include "devserver_parts_test.moc"
