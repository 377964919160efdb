/*
 * Drives DashboardController's fetchDashboardData against TestPlatform's scripted HTTP transport
 * and recording dialog service. Each test signs a user in through AuthController's currentUser,
 * scripts envelope replies per endpoint, and runs a load to completion. It then inspects the
 * controller's fields, the requests sent and the dialogs shown. Payload helpers give the fresh
 * data list sizes of 1, unlike the two-item earlier payloads, so sizes reveal which data a field
 * holds. The transport's hold and release let tests observe the controller in the middle of a
 * load.
 */
#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

#include "controllers/auth_controller.h"
#include "controllers/dashboard_controller.h"
#include "framework/controller_registry.h"
#include "test_platform.h"

namespace {

// Each endpoint is compared against the path of the single request a load sends.
const QByteArray kGet = "GET";
const QByteArray kSuperAdminPath = "/api/dashboard/super-admin";
const QByteArray kAdminPath = "/api/dashboard/admin";
const QByteArray kDataClerkPath = "/api/dashboard/data-clerk";

// The id is also used in the title, so meetings with different ids never compare equal.
QJsonObject meeting(int id, const QString& status) {
    return {{QStringLiteral("id"), id},
            {QStringLiteral("title"), QStringLiteral("Meeting %1").arg(id)},
            {QStringLiteral("venue"), QStringLiteral("Hall")},
            {QStringLiteral("attendee_count"), 4},
            {QStringLiteral("status"), status}};
}

// Full super-admin payload with one recent meeting and one top station; tests rebuild it rather
// than keep a copy.
QJsonObject superAdminData() {
    return {{QStringLiteral("metrics"), QJsonObject{{QStringLiteral("total_meetings"), 12},
                                                    {QStringLiteral("open_meetings"), 5},
                                                    {QStringLiteral("closed_meetings"), 7},
                                                    {QStringLiteral("total_attendees"), 1234567},
                                                    {QStringLiteral("total_stations"), 9},
                                                    {QStringLiteral("total_users"), 6},
                                                    {QStringLiteral("total_clerks"), 3}}},
            {QStringLiteral("recent_meetings"), QJsonArray{meeting(1, QStringLiteral("open"))}},
            {QStringLiteral("top_stations"),
             QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("North")},
                                    {QStringLiteral("attendee_count"), 40}}}}};
}

// Admin payload carrying only total_meetings, which the loading test reads back as an int.
QJsonObject adminData(int totalMeetings, QJsonArray recent) {
    return {{QStringLiteral("metrics"), QJsonObject{{QStringLiteral("total_meetings"), totalMeetings}}},
            {QStringLiteral("recent_meetings"), recent}};
}

QJsonObject clerkData() {
    return {{QStringLiteral("metrics"), QJsonObject{{QStringLiteral("assigned_meetings"), 2}}},
            {QStringLiteral("assigned_meetings_list"), QJsonArray{meeting(3, QStringLiteral("closed"))}}};
}

// Converts a JSON array into the list form the controller's accessors are compared with; a
// non-object item would become an empty object.
QList<QJsonObject> objects(const QJsonArray& array) {
    QList<QJsonObject> list;
    for (const QJsonValue& item : array) {
        list.append(item.toObject());
    }
    return list;
}

}  // namespace

// The dashboard's loads against a scripted backend: which endpoint each role reads, what each payload
// fills, and how a refused or malformed answer is reported while earlier figures stay.
class DashboardControllerTest : public QObject {
    Q_OBJECT

private:
    // Owns the fake transport, dialog recorder and navigator, and is rebuilt in every init.
    std::unique_ptr<TestPlatform> _platform;

    // Each accessor goes through the registry, so the first call builds the controller and later
    // calls return the same one.
    DashboardController& dashboard() { return ControllerRegistry::instance().find<DashboardController>(); }
    AuthController& auth() { return ControllerRegistry::instance().find<AuthController>(); }
    FakeHttpTransport& http() { return _platform->http; }
    QList<FakeDialogService::Shown>& shown() { return _platform->dialogs.shown; }

    // A null role means nobody is signed in.
    void signInAs(const QString& role) {
        // A null QString clears the user, but an empty one still signs in a user whose role is "".
        if (role.isNull()) {
            auth().currentUser.set(std::nullopt);
            return;
        }
        auth().currentUser.set(UserModel{.id = 1, .role = role});
    }

    // Blocks until the load coroutine finishes, so assertions afterwards see its final state.
    void load() { QCoro::waitFor(dashboard().fetchDashboardData()); }

    // Requires exactly one dialog, of kind "error", with the given title and text.
    void expectOneDialog(const QString& title, const QString& message) {
        QCOMPARE(shown().size(), 1);
        QCOMPARE(shown().first().kind, QStringLiteral("error"));
        QCOMPARE(shown().first().title, title);
        QCOMPARE(shown().first().message, message);
    }

private slots:
    void init() {
        _platform = std::make_unique<TestPlatform>();
        // Both factories are registered before auth() builds AuthController, and settle() runs
        // pending events before any reply is scripted.
        ControllerRegistry::instance().lazyPut<AuthController>(
            [] { return std::make_unique<AuthController>(); });
        ControllerRegistry::instance().lazyPut<DashboardController>(
            [] { return std::make_unique<DashboardController>(); });
        auth();
        TestPlatform::settle();
    }

    void cleanup() { _platform.reset(); }

    // Unknown, empty and missing roles all fall back to the super-admin endpoint.
    void roleChoosesTheEndpoint_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QByteArray>("path");
        QTest::newRow("super administrator") << QStringLiteral("super_admin") << kSuperAdminPath;
        QTest::newRow("administrator") << QStringLiteral("admin") << kAdminPath;
        QTest::newRow("data clerk") << QStringLiteral("data_clerk") << kDataClerkPath;
        QTest::newRow("unknown role") << QStringLiteral("auditor") << kSuperAdminPath;
        QTest::newRow("empty role") << QStringLiteral("") << kSuperAdminPath;
        QTest::newRow("no user") << QString() << kSuperAdminPath;
    }

    void roleChoosesTheEndpoint() {
        QFETCH(QString, role);
        QFETCH(QByteArray, path);
        signInAs(role);
        // Every endpoint is scripted, so a wrong path would still succeed and only the request
        // assertions below catch it.
        for (const QByteArray& endpoint : {kSuperAdminPath, kAdminPath, kDataClerkPath}) {
            http().replyEnvelope(kGet, endpoint, true, {}, QJsonObject{});
        }

        load();

        QCOMPARE(http().requests.size(), 1);
        QCOMPARE(FakeHttpTransport::pathOf(http().requests.first()), path);
        QCOMPARE(FakeHttpTransport::header(http().requests.first(), "Accept"),
                 QByteArray("application/json"));
    }

    void eachRoleFillsOnlyItsOwnFields() {
        signInAs(QStringLiteral("super_admin"));
        http().replyEnvelope(kGet, kSuperAdminPath, true, QStringLiteral("ok"), superAdminData());
        load();

        const QJsonObject data = superAdminData();
        QCOMPARE(dashboard().superAdminMetrics(), data.value(QStringLiteral("metrics")).toObject());
        QCOMPARE(dashboard().superAdminRecentMeetings(),
                 objects(data.value(QStringLiteral("recent_meetings")).toArray()));
        QCOMPARE(dashboard().topStations(), objects(data.value(QStringLiteral("top_stations")).toArray()));

        // The clerk's load must not overwrite or clear the super-admin fields loaded just before
        // it.
        signInAs(QStringLiteral("data_clerk"));
        http().replyEnvelope(kGet, kDataClerkPath, true, {}, clerkData());
        load();

        QCOMPARE(dashboard().clerkMetrics(), clerkData().value(QStringLiteral("metrics")).toObject());
        QCOMPARE(dashboard().assignedMeetingsList().size(), 1);
        // Loading another role's figures leaves the earlier role's in place and never touches a third.
        QCOMPARE(dashboard().superAdminMetrics(), data.value(QStringLiteral("metrics")).toObject());
        QCOMPARE(dashboard().topStations().size(), 1);
        QVERIFY(dashboard().adminMetrics().isEmpty());
        QVERIFY(dashboard().adminRecentMeetings().isEmpty());
        QVERIFY(shown().isEmpty());
    }

    // Missing keys, explicit nulls and empty containers must all leave the fields empty without an
    // error dialog.
    void missingOrNullPartsCountAsEmpty_data() {
        QTest::addColumn<QJsonObject>("data");
        QTest::newRow("all missing") << QJsonObject{};
        QTest::newRow("all null") << QJsonObject{{QStringLiteral("metrics"), QJsonValue::Null},
                                                 {QStringLiteral("recent_meetings"), QJsonValue::Null},
                                                 {QStringLiteral("top_stations"), QJsonValue::Null}};
        QTest::newRow("empty lists") << QJsonObject{{QStringLiteral("metrics"), QJsonObject{}},
                                                    {QStringLiteral("recent_meetings"), QJsonArray{}},
                                                    {QStringLiteral("top_stations"), QJsonArray{}}};
    }

    void missingOrNullPartsCountAsEmpty() {
        QFETCH(QJsonObject, data);
        signInAs(QStringLiteral("super_admin"));
        // The first load fills every field with non-empty values, so emptiness afterwards proves
        // the second load replaced them.
        http().replyEnvelope(kGet, kSuperAdminPath, true, {}, superAdminData());
        load();
        http().replyEnvelope(kGet, kSuperAdminPath, true, {}, data);

        load();

        // A successful load replaces every field, so earlier figures do not linger behind missing parts.
        QVERIFY(dashboard().superAdminMetrics().isEmpty());
        QVERIFY(dashboard().superAdminRecentMeetings().isEmpty());
        QVERIFY(dashboard().topStations().isEmpty());
        QVERIFY(shown().isEmpty());
        QVERIFY(!dashboard().isLoading());
    }

    // Fields are set in order (metrics, recent meetings, top stations); a malformed part stops the load
    // there, so the parts before it keep their new values and the ones after it their old ones.
    void wrongShapeFailsWithDashboardError_data() {
        // fieldsReplaced counts the fields updated before the malformed part stopped the load.
        QTest::addColumn<QJsonValue>("data");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("fieldsReplaced");
        QJsonObject badMetrics = superAdminData();
        badMetrics.insert(QStringLiteral("metrics"), QJsonArray{1});
        QJsonObject badMeeting = superAdminData();
        badMeeting.insert(QStringLiteral("recent_meetings"), QJsonArray{meeting(2, {}), 7});
        QJsonObject notAList = superAdminData();
        notAList.insert(QStringLiteral("recent_meetings"), QStringLiteral("none"));
        QJsonObject badStation = superAdminData();
        badStation.insert(QStringLiteral("top_stations"), QJsonArray{QStringLiteral("North")});

        QTest::newRow("data is a list")
            << QJsonValue(QJsonArray{superAdminData()})
            << QStringLiteral("Invalid dashboard data: expected an object but received a list.") << 0;
        QTest::newRow("data is text")
            << QJsonValue(QStringLiteral("ok"))
            << QStringLiteral("Invalid dashboard data: expected an object but received text.") << 0;
        QTest::newRow("metrics not an object")
            << QJsonValue(badMetrics)
            << QStringLiteral("Invalid dashboard metrics: expected an object but received a list.") << 0;
        // Example: metrics is valid and replaced (1), then the second item of recent_meetings is
        // the number 7. The load stops there, so recent meetings keep the earlier 2 items and top
        // stations keep 2.
        QTest::newRow("meeting not an object") << QJsonValue(badMeeting)
                                               << QStringLiteral(
                                                      "Invalid item in dashboard list \"recent_meetings\": "
                                                      "expected an object but received a number.")
                                               << 1;
        QTest::newRow("meetings not a list")
            << QJsonValue(notAList)
            << QStringLiteral(
                   "Invalid dashboard list \"recent_meetings\": expected a list but received text.")
            << 1;
        QTest::newRow("station not an object")
            << QJsonValue(badStation)
            << QStringLiteral(
                   "Invalid item in dashboard list \"top_stations\": expected an object but received text.")
            << 2;
    }

    void wrongShapeFailsWithDashboardError() {
        QFETCH(QJsonValue, data);
        QFETCH(QString, message);
        QFETCH(int, fieldsReplaced);
        signInAs(QStringLiteral("super_admin"));
        // Both lists hold two items, so a size of 2 after the failing load shows the old value
        // survived.
        const QJsonObject earlier{
            {QStringLiteral("metrics"), QJsonObject{{QStringLiteral("total_meetings"), 1}}},
            {QStringLiteral("recent_meetings"), QJsonArray{meeting(9, {}), meeting(8, {})}},
            {QStringLiteral("top_stations"), QJsonArray{QJsonObject{}, QJsonObject{}}}};
        http().replyEnvelope(kGet, kSuperAdminPath, true, {}, earlier);
        load();
        http().replyEnvelope(kGet, kSuperAdminPath, true, {}, data);

        load();

        expectOneDialog(QStringLiteral("Dashboard Error"), message);
        const QJsonObject fresh = superAdminData();
        // Metrics become fresh once one field was replaced, and recent meetings have size 1 once
        // two were. No row reaches top stations, so they always stay at 2.
        QCOMPARE(dashboard().superAdminMetrics(),
                 (fieldsReplaced >= 1 ? fresh : earlier).value(QStringLiteral("metrics")).toObject());
        QCOMPARE(dashboard().superAdminRecentMeetings().size(), fieldsReplaced >= 2 ? 1 : 2);
        QCOMPARE(dashboard().topStations().size(), 2);
        QVERIFY(!dashboard().isLoading());
    }

    // A 403 refusal and a 200 success without data both count as failures. The shown text is the
    // backend message, and it is null when there is none.
    void failedLoadKeepsEarlierFigures_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("success");
        QTest::addColumn<QString>("backendMessage");
        QTest::addColumn<QString>("shownMessage");
        QTest::newRow("refused") << 403 << false << QStringLiteral("Access denied")
                                 << QStringLiteral("Access denied");
        QTest::newRow("success without data")
            << 200 << true << QStringLiteral("Nothing to show") << QStringLiteral("Nothing to show");
        QTest::newRow("success without data or message") << 200 << true << QString() << QString();
    }

    void failedLoadKeepsEarlierFigures() {
        QFETCH(int, status);
        QFETCH(bool, success);
        QFETCH(QString, backendMessage);
        QFETCH(QString, shownMessage);
        signInAs(QStringLiteral("admin"));
        const QJsonObject earlier = adminData(4, {meeting(1, QStringLiteral("open"))});
        http().replyEnvelope(kGet, kAdminPath, true, {}, earlier);
        load();
        // No data is passed, so the reply carries only the success flag, message and status.
        http().replyEnvelope(kGet, kAdminPath, success, backendMessage, QJsonValue::Undefined, status);

        load();

        expectOneDialog(QStringLiteral("Failed to Load Dashboard"), shownMessage);
        QCOMPARE(dashboard().adminMetrics(), earlier.value(QStringLiteral("metrics")).toObject());
        QCOMPARE(dashboard().adminRecentMeetings().size(), 1);
        QVERIFY(!dashboard().isLoading());
    }

    // fail makes the transport error out; only a non-empty message is required, since its text
    // comes from the transport.
    void unreachableBackendKeepsEarlierFigures() {
        signInAs(QStringLiteral("data_clerk"));
        http().replyEnvelope(kGet, kDataClerkPath, true, {}, clerkData());
        load();
        http().fail(kGet, kDataClerkPath, QStringLiteral("Connection refused"));

        load();

        QCOMPARE(shown().size(), 1);
        QCOMPARE(shown().first().title, QStringLiteral("Failed to Load Dashboard"));
        QVERIFY(!shown().first().message.isEmpty());
        QCOMPARE(dashboard().clerkMetrics(), clerkData().value(QStringLiteral("metrics")).toObject());
        QCOMPARE(dashboard().assignedMeetingsList().size(), 1);
        QVERIFY(!dashboard().isLoading());
    }

    // hold keeps the reply pending until release. settle() lets the coroutine send its request, so
    // isLoading is true while metrics are still empty. After release it must drop back to false.
    void isLoadingCoversExactlyTheLoad() {
        signInAs(QStringLiteral("admin"));
        http().replyEnvelope(kGet, kAdminPath, true, {}, adminData(2, {}));
        http().hold(kGet, kAdminPath);
        QVERIFY(!dashboard().isLoading());

        auto running = dashboard().fetchDashboardData();
        TestPlatform::settle();
        QVERIFY(dashboard().isLoading());
        QVERIFY(dashboard().adminMetrics().isEmpty());

        http().release(kGet, kAdminPath);
        QCoro::waitFor(running);
        QVERIFY(!dashboard().isLoading());
        QCOMPARE(dashboard().adminMetrics().value(QStringLiteral("total_meetings")).toInt(), 2);
    }

    // Navigating first ties the controller to /dashboard when it is built. offAllNamed then
    // disposes it while the request is held. When the 500 reply finally arrives, no error dialog
    // may appear.
    void controllerDisposedDuringTheLoadShowsNothing() {
        _platform->navigator->toNamed(QStringLiteral("/dashboard"));
        signInAs(QStringLiteral("admin"));
        http().replyEnvelope(kGet, kAdminPath, false, QStringLiteral("Server error"), QJsonValue::Undefined,
                             500);
        http().hold(kGet, kAdminPath);
        auto running = dashboard().fetchDashboardData();
        TestPlatform::settle();

        _platform->navigator->offAllNamed(QStringLiteral("/login"));
        QVERIFY(!ControllerRegistry::instance().isLive<DashboardController>());
        TestPlatform::settle();
        http().release(kGet, kAdminPath);
        QCoro::waitFor(running);

        QVERIFY(shown().isEmpty());
    }
};

QTEST_MAIN(DashboardControllerTest)
#include "dashboard_controller_test.moc"
