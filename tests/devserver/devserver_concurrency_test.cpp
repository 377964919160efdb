/*
 * Checks that concurrent attendance toggles are serialized by the devserver: it seeds a server,
 * creates one meeting with twenty attendees, fires 200 PATCH toggles over eight network managers
 * without waiting between them, then compares each answer and the final listing with counts
 * derived from how many toggles each attendee got.
 */
#include "api_client.h"
#include "dev_server_process.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>
#include <QTimer>
#include <array>
#include <memory>

// Many clients flipping attendance at once must not lose a single change.
class DevserverConcurrencyTest : public QObject {
    Q_OBJECT

private slots:
    void parallelTogglesKeepAttendedTotalEqualToAttendeesMarkedPresent() {
        const QString password = QStringLiteral("Concurrency-1");
        // The demo seed with this password is what lets superadmin sign in below.
        DevServerProcess server(
            {QStringLiteral("--seed"), QStringLiteral("demo"), QStringLiteral("--demo-password"), password});
        QVERIFY2(server.start(), qPrintable(server.standardError()));
        ApiClient api(server.baseUrl());
        const QString token = api.accessToken(QStringLiteral("superadmin"), password);
        QVERIFY(!token.isEmpty());

        const qint64 meetingId = api.post(QStringLiteral("/api/meetings"),
                                          {{QStringLiteral("title"), QStringLiteral("Crowded Hall")},
                                           {QStringLiteral("venue"), QStringLiteral("Main Hall")},
                                           {QStringLiteral("meeting_date"), QStringLiteral("2026-06-01")}},
                                          token)
                                     .dataObject()
                                     .value(QStringLiteral("id"))
                                     .toInteger();
        constexpr int kAttendees = 20;
        std::array<qint64, kAttendees> ids{};
        for (int i = 0; i < kAttendees; ++i) {
            // Zero-padding i to two digits gives each attendee a different phone number; each
            // registration must answer 201.
            const ApiResult registered =
                api.post(QStringLiteral("/api/attendees"),
                         {{QStringLiteral("meeting_id"), meetingId},
                          {QStringLiteral("first_name"), QStringLiteral("Person")},
                          {QStringLiteral("last_name"), QString::number(i)},
                          {QStringLiteral("phone_number"),
                           QStringLiteral("07000000%1").arg(i, 2, 10, QLatin1Char('0'))}},
                         token);
            QCOMPARE(registered.status, 201);
            ids[i] = registered.dataObject().value(QStringLiteral("id")).toInteger();
        }

        // 200 toggles spread unevenly, so some attendees end present and some absent.
        constexpr int kClients = 8;
        constexpr int kToggles = 200;
        std::array<int, kAttendees> togglesPerAttendee{};
        std::array<int, kAttendees> presentAnswers{};
        std::array<std::unique_ptr<QNetworkAccessManager>, kClients> clients;
        for (auto& client : clients)
            client = std::make_unique<QNetworkAccessManager>();
        int answered = 0;
        int succeeded = 0;
        QEventLoop loop;
        for (int n = 0; n < kToggles; ++n) {
            // A quadratic index makes the spread uneven: n = 0, 1, 2, 3 hit attendees 0, 4, 10 and
            // 18, and n = 7 gives (49 + 21 + 1) % 20 = 11.
            const int index = (n * n + 3 * n + n / 7) % kAttendees;
            ++togglesPerAttendee[index];
            QNetworkRequest request(server.baseUrl().resolved(
                QUrl(QStringLiteral("/api/attendees/%1/toggle-attendance").arg(ids[index]))));
            request.setRawHeader("Authorization", "Bearer " + token.toLatin1());
            // Requests go round-robin over the managers, and all are sent before any answer is
            // handled.
            QNetworkReply* reply = clients[n % kClients]->sendCustomRequest(request, "PATCH");
            // Capturing locals by reference holds because these handlers run inside loop.exec()
            // below, while the locals still exist.
            connect(reply, &QNetworkReply::finished, this, [&, reply, index] {
                const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
                const QJsonObject body = QJsonDocument::fromJson(reply->readAll()).object();
                // Only a 200 with success true counts, so any failed toggle makes the succeeded
                // check fail.
                if (status == 200 && body.value(QStringLiteral("success")).toBool()) {
                    ++succeeded;
                    if (body.value(QStringLiteral("data"))
                            .toObject()
                            .value(QStringLiteral("is_attended"))
                            .toBool())
                        ++presentAnswers[index];
                }
                reply->deleteLater();
                if (++answered == kToggles)
                    loop.quit();
            });
        }
        // A timeout ends the loop early; answered then falls short and the next check fails.
        QTimer::singleShot(90000, &loop, &QEventLoop::quit);
        loop.exec();
        QCOMPARE(answered, kToggles);
        QCOMPARE(succeeded, kToggles);

        int expectedPresent = 0;
        for (int i = 0; i < kAttendees; ++i) {
            // Each toggle saw the result of every earlier one: the answers alternate absent/present.
            QCOMPARE(presentAnswers[i], (togglesPerAttendee[i] + 1) / 2);
            // An odd number of toggles leaves the attendee present.
            expectedPresent += togglesPerAttendee[i] % 2;
        }
        // Makes sure the spread really left some attendees present and some absent.
        QVERIFY(expectedPresent > 0 && expectedPresent < kAttendees);

        // A limit of 20 equals kAttendees, so this one page lists every attendee.
        const ApiResult page =
            api.get(QStringLiteral("/api/attendees/meeting/%1?page=1&limit=20&search&attendanceStatus=all")
                        .arg(meetingId),
                    token);
        QCOMPARE(page.meta().value(QStringLiteral("attendedTotal")).toInt(), expectedPresent);
        QCOMPARE(page.meta().value(QStringLiteral("registeredTotal")).toInt(), kAttendees);
        int markedPresent = 0;
        for (const QJsonValue& row : page.dataArray()) {
            const QJsonObject attendee = row.toObject();
            // Maps the row back to its position in ids to look up its toggle count.
            const int index = static_cast<int>(
                std::find(ids.begin(), ids.end(), attendee.value(QStringLiteral("id")).toInteger()) -
                ids.begin());
            QCOMPARE(attendee.value(QStringLiteral("is_attended")).toBool(),
                     togglesPerAttendee[index] % 2 == 1);
            markedPresent += attendee.value(QStringLiteral("is_attended")).toBool() ? 1 : 0;
        }
        QCOMPARE(markedPresent, expectedPresent);
    }
};

QTEST_GUILESS_MAIN(DevserverConcurrencyTest)
#include "devserver_concurrency_test.moc"
