#include "api_client.h"
#include "dev_server_process.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTest>
#include <memory>

namespace {

const QString kPassword = QStringLiteral("Demo-Pass-2041");
constexpr qint64 kSuperAdminId = 1;
constexpr qint64 kClerkId = 3;

QJsonObject tokenPayload(const QString& token) {
    const QList<QString> parts = token.split(QLatin1Char('.'));
    return parts.size() == 3 ? QJsonDocument::fromJson(
                                   QByteArray::fromBase64(parts[1].toLatin1(), QByteArray::Base64UrlEncoding))
                                   .object()
                             : QJsonObject();
}

QJsonObject meetingBody(const QString& title) {
    return {{QStringLiteral("title"), title},
            {QStringLiteral("description"), QStringLiteral("Agenda to follow")},
            {QStringLiteral("venue"), QStringLiteral("Civic Hall")},
            {QStringLiteral("meeting_date"), QStringLiteral("2026-03-05")},
            {QStringLiteral("status"), QStringLiteral("open")}};
}

QJsonObject attendeeBody(qint64 meetingId, const QString& first, const QString& last, const QString& phone) {
    return {{QStringLiteral("meeting_id"), meetingId},  {QStringLiteral("first_name"), first},
            {QStringLiteral("middle_name"), QString()}, {QStringLiteral("last_name"), last},
            {QStringLiteral("polling_station_id"), 1},  {QStringLiteral("phone_number"), phone},
            {QStringLiteral("notes"), QString()}};
}

QJsonObject userBody(const QString& username, const QString& role, const QString& phone) {
    return {{QStringLiteral("first_name"), QStringLiteral("Test")},
            {QStringLiteral("last_name"), username},
            {QStringLiteral("username"), username},
            {QStringLiteral("email"), username + QStringLiteral("@example.test")},
            {QStringLiteral("phone_number"), phone},
            {QStringLiteral("role"), role},
            {QStringLiteral("password"), QStringLiteral("first-pass")}};
}

}  // namespace

// The real program over HTTP: sign-in with the second factor, tokens, every endpoint's main path,
// each role's refusals and the answers to bad input.
class DevserverHttpTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<DevServerProcess> m_server;
    std::unique_ptr<ApiClient> m_api;
    QHash<QString, QString> m_tokens;

    ApiClient& api() { return *m_api; }

    // A valid access token of a demo account, signing in (through the outbox if needed) when none is cached.
    QString token(const QString& user) {
        if (!m_tokens.contains(user)) {
            QJsonObject data;
            if (user == QLatin1String("admin"))
                data = api().signInWithCode(user, kPassword, QStringLiteral("email"));
            else if (user == QLatin1String("clerk"))
                data = api().signInWithCode(user, kPassword, QStringLiteral("sms"));
            else
                data = api().signIn(user, kPassword);
            m_tokens.insert(user, data.value(QStringLiteral("accessToken")).toString());
        }
        return m_tokens.value(user);
    }

    void advanceClock(qint64 seconds) {
        api().advanceClock(seconds);
        m_tokens.clear();
    }

    qint64 createUser(const QString& username, const QString& role, const QString& phone = QString()) {
        const ApiResult created = api().post(QStringLiteral("/api/users"), userBody(username, role, phone),
                                             token(QStringLiteral("superadmin")));
        return created.dataObject().value(QStringLiteral("id")).toInteger();
    }

    qint64 firstAttendeeOf(qint64 meetingId) {
        const ApiResult page =
            api().get(QStringLiteral("/api/attendees/meeting/%1?page=1&limit=1").arg(meetingId),
                      token(QStringLiteral("superadmin")));
        return page.dataArray().at(0).toObject().value(QStringLiteral("id")).toInteger();
    }

    qint64 meetingIdByTitle(const QString& title) {
        const ApiResult page = api().get(QStringLiteral("/api/meetings?page=1&limit=5&search=%1&status=")
                                             .arg(QString::fromLatin1(QUrl::toPercentEncoding(title))),
                                         token(QStringLiteral("superadmin")));
        return page.dataArray().at(0).toObject().value(QStringLiteral("id")).toInteger();
    }

    // Replaces "{open7}"-style placeholders of the role and bad-input tables with real ids.
    QString resolve(QString path) {
        path.replace(
            QStringLiteral("{attendee-unassigned}"),
            QString::number(firstAttendeeOf(meetingIdByTitle(QStringLiteral("Volunteers Onboarding")))));
        path.replace(
            QStringLiteral("{attendee-closed}"),
            QString::number(firstAttendeeOf(meetingIdByTitle(QStringLiteral("Women Leaders Caucus")))));
        path.replace(
            QStringLiteral("{attendee-assigned-open}"),
            QString::number(firstAttendeeOf(meetingIdByTitle(QStringLiteral("Ward Coordinators Briefing")))));
        path.replace(QStringLiteral("{meeting-unassigned}"),
                     QString::number(meetingIdByTitle(QStringLiteral("Volunteers Onboarding"))));
        path.replace(QStringLiteral("{meeting-closed}"),
                     QString::number(meetingIdByTitle(QStringLiteral("Women Leaders Caucus"))));
        path.replace(QStringLiteral("{meeting-assigned-open}"),
                     QString::number(meetingIdByTitle(QStringLiteral("Ward Coordinators Briefing"))));
        return path;
    }

private slots:
    void initTestCase() {
        m_server = std::make_unique<DevServerProcess>(
            QStringList{QStringLiteral("--seed"), QStringLiteral("demo"), QStringLiteral("--demo-password"),
                        kPassword, QStringLiteral("--dev-outbox"), QStringLiteral("--dev-clock")});
        QVERIFY2(m_server->start(), qPrintable(m_server->standardError()));
        m_api = std::make_unique<ApiClient>(m_server->baseUrl());
    }

    void startupPrintsTheChosenPortAndTheDemoNames() {
        QVERIFY(m_server->baseUrl().port() > 0);
        QCOMPARE(m_server->baseUrl().host(), QStringLiteral("127.0.0.1"));
        QVERIFY(m_server->standardOutput().contains(
            QStringLiteral("Demo sign-in names: superadmin, admin, clerk, clerk2")));
    }

    void signInAcceptsEmailUserNameOrPhone_data() {
        QTest::addColumn<QString>("identifier");
        QTest::newRow("user name") << QStringLiteral("superadmin");
        QTest::newRow("e-mail in other case") << QStringLiteral("SuperAdmin@Rollvane.test");
        QTest::newRow("phone") << QStringLiteral("0700000001");
    }

    void signInAcceptsEmailUserNameOrPhone() {
        QFETCH(QString, identifier);
        const ApiResult result =
            api().post(QStringLiteral("/api/auth/login"),
                       {{QStringLiteral("identifier"), identifier}, {QStringLiteral("password"), kPassword}});
        QCOMPARE(result.status, 200);
        QVERIFY(result.success());
        const QJsonObject data = result.dataObject();
        QCOMPARE(data.value(QStringLiteral("user")).toObject().value(QStringLiteral("role")).toString(),
                 QStringLiteral("super_admin"));
        QVERIFY(!data.value(QStringLiteral("refreshToken")).toString().isEmpty());
        const QJsonObject payload = tokenPayload(data.value(QStringLiteral("accessToken")).toString());
        QCOMPARE(payload.value(QStringLiteral("exp")).toInteger() -
                     payload.value(QStringLiteral("iat")).toInteger(),
                 900);
    }

    void wrongPasswordAndUnknownAccountGetTheSameRefusal() {
        const ApiResult wrong = api().post(QStringLiteral("/api/auth/login"),
                                           {{QStringLiteral("identifier"), QStringLiteral("clerk2")},
                                            {QStringLiteral("password"), QStringLiteral("nope-nope")}});
        const ApiResult unknown = api().post(QStringLiteral("/api/auth/login"),
                                             {{QStringLiteral("identifier"), QStringLiteral("nobody")},
                                              {QStringLiteral("password"), kPassword}});
        QCOMPARE(wrong.status, 401);
        QCOMPARE(unknown.status, 401);
        QCOMPARE(wrong.message(), unknown.message());
        QVERIFY(!wrong.success());
    }

    void secondFactorSendsTheCodeToTheOutboxAndSignsIn() {
        const ApiResult login = api().post(QStringLiteral("/api/auth/login"),
                                           {{QStringLiteral("identifier"), QStringLiteral("admin")},
                                            {QStringLiteral("password"), kPassword}});
        QCOMPARE(login.status, 200);
        const QJsonObject challenge = login.dataObject();
        QCOMPARE(challenge.value(QStringLiteral("mfaRequired")).toBool(), true);
        QVERIFY(!challenge.contains(QStringLiteral("accessToken")));
        QCOMPARE(challenge.value(QStringLiteral("maskedEmail")).toString(),
                 QStringLiteral("a***n@rollvane.test"));
        QCOMPARE(challenge.value(QStringLiteral("maskedPhone")).toString(), QStringLiteral("07******02"));
        const QString setupToken = challenge.value(QStringLiteral("mfaSetupToken")).toString();

        const ApiResult sent = api().post(QStringLiteral("/api/auth/mfa/request-code"),
                                          {{QStringLiteral("mfaSetupToken"), setupToken},
                                           {QStringLiteral("channel"), QStringLiteral("email")}});
        QCOMPARE(sent.status, 200);
        const QJsonObject mail = api().outbox().last().toObject();
        QCOMPARE(mail.value(QStringLiteral("to")).toString(), QStringLiteral("admin@rollvane.test"));
        QCOMPARE(mail.value(QStringLiteral("channel")).toString(), QStringLiteral("email"));
        const QString code = mail.value(QStringLiteral("code")).toString();
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9]{6}$")).match(code).hasMatch());
        QVERIFY(m_server->standardOutput().contains(QStringLiteral("[outbox] email to admin@rollvane.test")));

        const QString wrongCode =
            code == QLatin1String("000000") ? QStringLiteral("111111") : QStringLiteral("000000");
        const ApiResult wrong =
            api().post(QStringLiteral("/api/auth/mfa/verify"),
                       {{QStringLiteral("mfaSetupToken"), setupToken}, {QStringLiteral("code"), wrongCode}});
        QCOMPARE(wrong.status, 401);
        QVERIFY(wrong.message().contains(QStringLiteral("4 attempt(s) left")));

        const ApiResult verified =
            api().post(QStringLiteral("/api/auth/mfa/verify"),
                       {{QStringLiteral("mfaSetupToken"), setupToken}, {QStringLiteral("code"), code}});
        QCOMPARE(verified.status, 200);
        QCOMPARE(verified.dataObject()
                     .value(QStringLiteral("user"))
                     .toObject()
                     .value(QStringLiteral("username"))
                     .toString(),
                 QStringLiteral("admin"));
        QCOMPARE(api()
                     .get(QStringLiteral("/api/auth/profile"),
                          verified.dataObject().value(QStringLiteral("accessToken")).toString())
                     .status,
                 200);

        const ApiResult again =
            api().post(QStringLiteral("/api/auth/mfa/verify"),
                       {{QStringLiteral("mfaSetupToken"), setupToken}, {QStringLiteral("code"), code}});
        QCOMPARE(again.status, 401);
    }

    void phoneOnlyAccountGetsCodesOnlyBySms() {
        const QJsonObject challenge = api().signIn(QStringLiteral("clerk"), kPassword);
        QCOMPARE(challenge.value(QStringLiteral("maskedEmail")).toString(), QString());
        QCOMPARE(challenge.value(QStringLiteral("maskedPhone")).toString(), QStringLiteral("07******03"));
        const QString setupToken = challenge.value(QStringLiteral("mfaSetupToken")).toString();
        const ApiResult byMail = api().post(QStringLiteral("/api/auth/mfa/request-code"),
                                            {{QStringLiteral("mfaSetupToken"), setupToken},
                                             {QStringLiteral("channel"), QStringLiteral("email")}});
        QCOMPARE(byMail.status, 422);
        const ApiResult bySms = api().post(QStringLiteral("/api/auth/mfa/request-code"),
                                           {{QStringLiteral("mfaSetupToken"), setupToken},
                                            {QStringLiteral("channel"), QStringLiteral("sms")}});
        QCOMPARE(bySms.status, 200);
        const QJsonObject text = api().outbox().last().toObject();
        QCOMPARE(text.value(QStringLiteral("channel")).toString(), QStringLiteral("sms"));
        QCOMPARE(text.value(QStringLiteral("to")).toString(), QStringLiteral("0722000003"));
    }

    void newCodeOnlySixtySecondsAfterTheLast() {
        const QString setupToken = api()
                                       .signIn(QStringLiteral("admin"), kPassword)
                                       .value(QStringLiteral("mfaSetupToken"))
                                       .toString();
        const QJsonObject request{{QStringLiteral("mfaSetupToken"), setupToken},
                                  {QStringLiteral("channel"), QStringLiteral("sms")}};
        QCOMPARE(api().post(QStringLiteral("/api/auth/mfa/request-code"), request).status, 200);
        const ApiResult tooSoon = api().post(QStringLiteral("/api/auth/mfa/request-code"), request);
        QCOMPARE(tooSoon.status, 429);
        advanceClock(50);
        QCOMPARE(api().post(QStringLiteral("/api/auth/mfa/request-code"), request).status, 429);
        advanceClock(11);
        QCOMPARE(api().post(QStringLiteral("/api/auth/mfa/request-code"), request).status, 200);
    }

    void codeExpiresAfterTwoMinutes() {
        const QString setupToken = api()
                                       .signIn(QStringLiteral("admin"), kPassword)
                                       .value(QStringLiteral("mfaSetupToken"))
                                       .toString();
        api().post(QStringLiteral("/api/auth/mfa/request-code"),
                   {{QStringLiteral("mfaSetupToken"), setupToken},
                    {QStringLiteral("channel"), QStringLiteral("email")}});
        const QString code = api().latestCode(QStringLiteral("admin"));
        advanceClock(120);
        const ApiResult late =
            api().post(QStringLiteral("/api/auth/mfa/verify"),
                       {{QStringLiteral("mfaSetupToken"), setupToken}, {QStringLiteral("code"), code}});
        QCOMPARE(late.status, 401);
        QVERIFY(late.message().contains(QStringLiteral("expired")));
    }

    void fifthWrongCodeEndsTheTries() {
        const QString setupToken = api()
                                       .signIn(QStringLiteral("admin"), kPassword)
                                       .value(QStringLiteral("mfaSetupToken"))
                                       .toString();
        api().post(QStringLiteral("/api/auth/mfa/request-code"),
                   {{QStringLiteral("mfaSetupToken"), setupToken},
                    {QStringLiteral("channel"), QStringLiteral("email")}});
        const QString code = api().latestCode(QStringLiteral("admin"));
        const QString wrongCode =
            code == QLatin1String("123456") ? QStringLiteral("654321") : QStringLiteral("123456");
        const QJsonObject wrong{{QStringLiteral("mfaSetupToken"), setupToken},
                                {QStringLiteral("code"), wrongCode}};
        for (int attempt = 1; attempt <= 4; ++attempt)
            QCOMPARE(api().post(QStringLiteral("/api/auth/mfa/verify"), wrong).status, 401);
        QCOMPARE(api().post(QStringLiteral("/api/auth/mfa/verify"), wrong).status, 429);
        const ApiResult right =
            api().post(QStringLiteral("/api/auth/mfa/verify"),
                       {{QStringLiteral("mfaSetupToken"), setupToken}, {QStringLiteral("code"), code}});
        QCOMPARE(right.status, 429);
    }

    void repeatedFailedSignInsAreThrottledForFifteenMinutes() {
        createUser(QStringLiteral("throttled"), QStringLiteral("data_clerk"));
        const QJsonObject wrong{{QStringLiteral("identifier"), QStringLiteral("throttled")},
                                {QStringLiteral("password"), QStringLiteral("wrong-pass")}};
        const QJsonObject right{{QStringLiteral("identifier"), QStringLiteral("throttled@example.test")},
                                {QStringLiteral("password"), QStringLiteral("first-pass")}};
        for (int attempt = 1; attempt <= 5; ++attempt)
            QCOMPARE(api().post(QStringLiteral("/api/auth/login"), wrong).status, 401);
        QCOMPARE(api().post(QStringLiteral("/api/auth/login"), right).status, 429);
        advanceClock(15 * 60);
        QCOMPARE(api().post(QStringLiteral("/api/auth/login"), right).status, 200);
    }

    void refreshRotatesTokensAndRefusesTheSpentOne() {
        const QJsonObject first = api().signIn(QStringLiteral("clerk2"), kPassword);
        const QString spent = first.value(QStringLiteral("refreshToken")).toString();
        const ApiResult rotated =
            api().post(QStringLiteral("/api/auth/refresh"), {{QStringLiteral("refreshToken"), spent}});
        QCOMPARE(rotated.status, 200);
        const QString fresh = rotated.dataObject().value(QStringLiteral("refreshToken")).toString();
        QVERIFY(!fresh.isEmpty());
        QVERIFY(fresh != spent);
        QCOMPARE(rotated.dataObject()
                     .value(QStringLiteral("user"))
                     .toObject()
                     .value(QStringLiteral("username"))
                     .toString(),
                 QStringLiteral("clerk2"));
        QCOMPARE(api()
                     .get(QStringLiteral("/api/auth/profile"),
                          rotated.dataObject().value(QStringLiteral("accessToken")).toString())
                     .status,
                 200);

        QCOMPARE(
            api().post(QStringLiteral("/api/auth/refresh"), {{QStringLiteral("refreshToken"), spent}}).status,
            401);
        QCOMPARE(
            api().post(QStringLiteral("/api/auth/refresh"), {{QStringLiteral("refreshToken"), fresh}}).status,
            200);
    }

    void logoutEndsBothTokensOfThatSession() {
        const QJsonObject session = api().signIn(QStringLiteral("clerk2"), kPassword);
        const QJsonObject other = api().signIn(QStringLiteral("clerk2"), kPassword);
        const QString access = session.value(QStringLiteral("accessToken")).toString();
        QCOMPARE(api().post(QStringLiteral("/api/auth/logout"), {}, access).status, 200);
        QCOMPARE(api().get(QStringLiteral("/api/auth/profile"), access).status, 401);
        QCOMPARE(api()
                     .post(QStringLiteral("/api/auth/refresh"),
                           {{QStringLiteral("refreshToken"), session.value(QStringLiteral("refreshToken"))}})
                     .status,
                 401);
        QCOMPARE(api()
                     .get(QStringLiteral("/api/auth/profile"),
                          other.value(QStringLiteral("accessToken")).toString())
                     .status,
                 200);
        QCOMPARE(api().post(QStringLiteral("/api/auth/logout"), {}).status, 401);
    }

    void accessTokenExpiresAfterItsLifetimeWhileRefreshStillWorks() {
        const QJsonObject session = api().signIn(QStringLiteral("clerk2"), kPassword);
        const QString access = session.value(QStringLiteral("accessToken")).toString();
        advanceClock(880);
        QCOMPARE(api().get(QStringLiteral("/api/auth/profile"), access).status, 200);
        advanceClock(20);
        QCOMPARE(api().get(QStringLiteral("/api/auth/profile"), access).status, 401);
        const ApiResult renewed =
            api().post(QStringLiteral("/api/auth/refresh"),
                       {{QStringLiteral("refreshToken"), session.value(QStringLiteral("refreshToken"))}});
        QCOMPARE(renewed.status, 200);
        QCOMPARE(api()
                     .get(QStringLiteral("/api/auth/profile"),
                          renewed.dataObject().value(QStringLiteral("accessToken")).toString())
                     .status,
                 200);
    }

    void passwordResetThroughTheOutboxReplacesThePasswordAndEndsSessions() {
        createUser(QStringLiteral("forgetful"), QStringLiteral("data_clerk"), QStringLiteral("0799000111"));
        const QString oldAccess = api()
                                      .signInWithCode(QStringLiteral("forgetful"),
                                                      QStringLiteral("first-pass"), QStringLiteral("email"))
                                      .value(QStringLiteral("accessToken"))
                                      .toString();
        QVERIFY(!oldAccess.isEmpty());

        const ApiResult forgot = api().post(QStringLiteral("/api/auth/forgot-password"),
                                            {{QStringLiteral("identifier"), QStringLiteral("forgetful")}});
        QCOMPARE(forgot.status, 200);
        QVERIFY(forgot.message().contains(QStringLiteral("f***l@example.test")));
        const QString resetToken = forgot.dataObject().value(QStringLiteral("resetToken")).toString();
        const QJsonObject mail = api().outbox().last().toObject();
        QCOMPARE(mail.value(QStringLiteral("purpose")).toString(), QStringLiteral("password_reset"));
        const QString code = mail.value(QStringLiteral("code")).toString();
        const QString wrongCode =
            code == QLatin1String("000000") ? QStringLiteral("111111") : QStringLiteral("000000");

        const auto reset = [&](const QString& c, const QString& password) {
            return api().post(QStringLiteral("/api/auth/reset-password"),
                              {{QStringLiteral("resetToken"), resetToken},
                               {QStringLiteral("code"), c},
                               {QStringLiteral("newPassword"), password}});
        };
        QCOMPARE(reset(wrongCode, QStringLiteral("second-pass")).status, 401);
        QCOMPARE(reset(code, QStringLiteral("short")).status, 422);
        QCOMPARE(reset(code, QStringLiteral("second-pass")).status, 200);
        QCOMPARE(reset(code, QStringLiteral("third-pass")).status, 401);

        const QJsonObject oldLogin{{QStringLiteral("identifier"), QStringLiteral("forgetful")},
                                   {QStringLiteral("password"), QStringLiteral("first-pass")}};
        const QJsonObject newLogin{{QStringLiteral("identifier"), QStringLiteral("forgetful")},
                                   {QStringLiteral("password"), QStringLiteral("second-pass")}};
        QCOMPARE(api().post(QStringLiteral("/api/auth/login"), oldLogin).status, 401);
        QCOMPARE(api().post(QStringLiteral("/api/auth/login"), newLogin).status, 200);
        QCOMPARE(api().get(QStringLiteral("/api/auth/profile"), oldAccess).status, 401);

        advanceClock(60);
        const ApiResult byPhone = api().post(QStringLiteral("/api/auth/forgot-password"),
                                             {{QStringLiteral("identifier"), QStringLiteral("0799000111")}});
        QCOMPARE(byPhone.status, 200);
        QCOMPARE(api().outbox().last().toObject().value(QStringLiteral("channel")).toString(),
                 QStringLiteral("sms"));
        QCOMPARE(api()
                     .post(QStringLiteral("/api/auth/forgot-password"),
                           {{QStringLiteral("identifier"), QStringLiteral("nobody")}})
                     .status,
                 404);
    }

    void inactiveAccountCannotSignInAndLosesItsSession() {
        const qint64 id = createUser(QStringLiteral("paused"), QStringLiteral("data_clerk"));
        const QString access = api()
                                   .signInWithCode(QStringLiteral("paused"), QStringLiteral("first-pass"),
                                                   QStringLiteral("email"))
                                   .value(QStringLiteral("accessToken"))
                                   .toString();
        QCOMPARE(api().get(QStringLiteral("/api/auth/profile"), access).status, 200);
        QJsonObject body = userBody(QStringLiteral("paused"), QStringLiteral("data_clerk"), QString());
        body.remove(QStringLiteral("password"));
        body.insert(QStringLiteral("is_active"), false);
        const ApiResult updated =
            api().put(QStringLiteral("/api/users/%1").arg(id), body, token(QStringLiteral("superadmin")));
        QCOMPARE(updated.status, 200);
        QCOMPARE(updated.dataObject().value(QStringLiteral("is_active")).toBool(), false);
        QCOMPARE(api().get(QStringLiteral("/api/auth/profile"), access).status, 401);
        const ApiResult login = api().post(QStringLiteral("/api/auth/login"),
                                           {{QStringLiteral("identifier"), QStringLiteral("paused")},
                                            {QStringLiteral("password"), QStringLiteral("first-pass")}});
        QCOMPARE(login.status, 403);
    }

    void profileReturnsTheUserRecordWithoutSecrets() {
        const ApiResult profile =
            api().get(QStringLiteral("/api/auth/profile"), token(QStringLiteral("superadmin")));
        QCOMPARE(profile.status, 200);
        const QJsonObject user = profile.dataObject();
        for (const char* key : {"id", "username", "email", "phone_number", "first_name", "last_name", "role",
                                "is_active", "mfa_enabled"})
            QVERIFY2(user.contains(QLatin1String(key)), key);
        QCOMPARE(user.value(QStringLiteral("is_active")).toBool(), true);
        QVERIFY(!profile.raw.contains("password"));
        QVERIFY(!profile.raw.contains("pbkdf2"));
    }

    void meetingLifecycleFromCreationToDeletion() {
        const QString admin = token(QStringLiteral("admin"));
        const ApiResult created = api().post(QStringLiteral("/api/meetings"),
                                             meetingBody(QStringLiteral("Budget Hearing Zeta")), admin);
        QCOMPARE(created.status, 201);
        const QJsonObject meeting = created.dataObject();
        const qint64 id = meeting.value(QStringLiteral("id")).toInteger();
        QCOMPARE(meeting.value(QStringLiteral("status")).toString(), QStringLiteral("open"));
        QCOMPARE(meeting.value(QStringLiteral("meeting_date")).toString(), QStringLiteral("2026-03-05"));
        QCOMPARE(meeting.value(QStringLiteral("attendee_count")).toInt(), 0);
        QCOMPARE(meeting.value(QStringLiteral("creator_first_name")).toString(), QStringLiteral("Brian"));

        const ApiResult found =
            api().get(QStringLiteral("/api/meetings?page=1&limit=5&search=zeta&status=open"), admin);
        QCOMPARE(found.meta().value(QStringLiteral("total")).toInt(), 1);
        QCOMPARE(found.dataArray().at(0).toObject().value(QStringLiteral("id")).toInteger(), id);

        const ApiResult assigned = api().post(QStringLiteral("/api/meetings/%1/assign-clerks").arg(id),
                                              {{QStringLiteral("clerk_ids"), QJsonArray{kClerkId}}}, admin);
        QCOMPARE(assigned.status, 200);
        const ApiResult details =
            api().get(QStringLiteral("/api/meetings/%1").arg(id), token(QStringLiteral("clerk")));
        QCOMPARE(details.status, 200);
        QCOMPARE(details.dataObject().value(QStringLiteral("assigned_clerks_count")).toInt(), 1);
        QCOMPARE(details.dataObject()
                     .value(QStringLiteral("assigned_clerks"))
                     .toArray()
                     .at(0)
                     .toObject()
                     .value(QStringLiteral("id"))
                     .toInteger(),
                 kClerkId);

        const ApiResult closed = api().post(QStringLiteral("/api/meetings/%1/close").arg(id), {}, admin);
        QCOMPARE(closed.status, 200);
        QCOMPARE(closed.dataObject().value(QStringLiteral("status")).toString(), QStringLiteral("closed"));
        QVERIFY(!closed.dataObject().value(QStringLiteral("closed_at")).toString().isEmpty());
        QCOMPARE(api().post(QStringLiteral("/api/meetings/%1/close").arg(id), {}, admin).status, 409);
        const ApiResult closedOnly =
            api().get(QStringLiteral("/api/meetings?page=1&limit=5&search=zeta&status=closed"), admin);
        QCOMPARE(closedOnly.meta().value(QStringLiteral("total")).toInt(), 1);

        QCOMPARE(
            api().del(QStringLiteral("/api/meetings/%1").arg(id), token(QStringLiteral("superadmin"))).status,
            200);
        QCOMPARE(api().get(QStringLiteral("/api/meetings/%1").arg(id), admin).status, 404);
    }

    void attendeeRegistrationEditingAndAttendance() {
        const QString boss = token(QStringLiteral("superadmin"));
        const qint64 meetingId =
            api()
                .post(QStringLiteral("/api/meetings"), meetingBody(QStringLiteral("Attendance Drill")), boss)
                .dataObject()
                .value(QStringLiteral("id"))
                .toInteger();
        const ApiResult first =
            api().post(QStringLiteral("/api/attendees"),
                       attendeeBody(meetingId, QStringLiteral("Mary Ann"), QStringLiteral("Otieno"),
                                    QStringLiteral("0712345678")),
                       boss);
        QCOMPARE(first.status, 201);
        QCOMPARE(first.dataObject().value(QStringLiteral("attendance_number")).toInt(), 1);
        QCOMPARE(first.dataObject().value(QStringLiteral("polling_station_name")).toString(),
                 QStringLiteral("Riverside Primary School"));
        QCOMPARE(first.dataObject().value(QStringLiteral("is_attended")).toBool(), false);
        QJsonObject secondBody = attendeeBody(meetingId, QStringLiteral("Peter"), QStringLiteral("Kamau"),
                                              QStringLiteral("0798765432"));
        secondBody.insert(QStringLiteral("polling_station_id"), QJsonValue::Null);
        const ApiResult second = api().post(QStringLiteral("/api/attendees"), secondBody, boss);
        QCOMPARE(second.status, 201);
        QCOMPARE(second.dataObject().value(QStringLiteral("attendance_number")).toInt(), 2);
        QVERIFY(second.dataObject().value(QStringLiteral("polling_station_id")).isNull());
        const qint64 firstId = first.dataObject().value(QStringLiteral("id")).toInteger();

        QJsonObject edit = attendeeBody(meetingId, QStringLiteral("Mary Anne"), QStringLiteral("Otieno"),
                                        QStringLiteral("0712345670"));
        edit.insert(QStringLiteral("notes"), QStringLiteral("Arrived early"));
        const ApiResult edited = api().put(QStringLiteral("/api/attendees/%1").arg(firstId), edit, boss);
        QCOMPARE(edited.status, 200);
        QCOMPARE(edited.dataObject().value(QStringLiteral("first_name")).toString(),
                 QStringLiteral("Mary Anne"));
        QCOMPARE(edited.dataObject().value(QStringLiteral("notes")).toString(),
                 QStringLiteral("Arrived early"));

        const ApiResult marked =
            api().patch(QStringLiteral("/api/attendees/%1/toggle-attendance").arg(firstId), boss);
        QCOMPARE(marked.status, 200);
        const QJsonObject present = marked.dataObject();
        QCOMPARE(present.value(QStringLiteral("is_attended")).toBool(), true);
        QCOMPARE(present.value(QStringLiteral("recorded_by")).toInteger(), kSuperAdminId);
        QCOMPARE(present.value(QStringLiteral("clerk_first_name")).toString(), QStringLiteral("Amina"));
        const QDateTime stamp = QDateTime::fromString(
            present.value(QStringLiteral("attendance_timestamp")).toString(), Qt::ISODate);
        QVERIFY(stamp.isValid());
        QCOMPARE(stamp.timeSpec(), Qt::UTC);

        const QString list =
            QStringLiteral("/api/attendees/meeting/%1?page=1&limit=10&search%2&attendanceStatus=%3")
                .arg(meetingId);
        const ApiResult all = api().get(list.arg(QString(), QStringLiteral("all")), boss);
        QCOMPARE(all.dataArray().size(), 2);
        QCOMPARE(all.meta().value(QStringLiteral("registeredTotal")).toInt(), 2);
        QCOMPARE(all.meta().value(QStringLiteral("attendedTotal")).toInt(), 1);
        QCOMPARE(all.meta().value(QStringLiteral("totalPages")).toInt(), 1);
        const ApiResult attended = api().get(list.arg(QString(), QStringLiteral("attended")), boss);
        QCOMPARE(attended.dataArray().size(), 1);
        QCOMPARE(attended.dataArray().at(0).toObject().value(QStringLiteral("id")).toInteger(), firstId);
        QCOMPARE(attended.meta().value(QStringLiteral("registeredTotal")).toInt(), 2);
        QCOMPARE(api().get(list.arg(QString(), QStringLiteral("not_attended")), boss).dataArray().size(), 1);
        QCOMPARE(
            api().get(list.arg(QStringLiteral("=mary+anne"), QStringLiteral("all")), boss).dataArray().size(),
            1);
        QCOMPARE(api().get(list.arg(QStringLiteral("=0798"), QStringLiteral("all")), boss).dataArray().size(),
                 1);

        const ApiResult unmarked =
            api().patch(QStringLiteral("/api/attendees/%1/toggle-attendance").arg(firstId), boss);
        QCOMPARE(unmarked.dataObject().value(QStringLiteral("is_attended")).toBool(), false);
        QCOMPARE(api()
                     .get(list.arg(QString(), QStringLiteral("all")), boss)
                     .meta()
                     .value(QStringLiteral("attendedTotal"))
                     .toInt(),
                 0);
    }

    void stationsAreCreatedUpdatedAndListed() {
        const QString admin = token(QStringLiteral("admin"));
        const QJsonObject body{{QStringLiteral("station_code"), QStringLiteral("PS-900")},
                               {QStringLiteral("name"), QStringLiteral("Lakeview Hall")},
                               {QStringLiteral("constituency"), QStringLiteral("South")},
                               {QStringLiteral("ward"), QStringLiteral("Lakeview Ward")},
                               {QStringLiteral("county"), QString()}};
        const ApiResult created = api().post(QStringLiteral("/api/polling-stations"), body, admin);
        QCOMPARE(created.status, 201);
        QVERIFY(created.dataObject().value(QStringLiteral("county")).isNull());
        const qint64 id = created.dataObject().value(QStringLiteral("id")).toInteger();
        QJsonObject renamed = body;
        renamed.insert(QStringLiteral("name"), QStringLiteral("Lakeview Community Hall"));
        const ApiResult updated =
            api().put(QStringLiteral("/api/polling-stations/%1").arg(id), renamed, admin);
        QCOMPARE(updated.status, 200);
        QCOMPARE(updated.dataObject().value(QStringLiteral("name")).toString(),
                 QStringLiteral("Lakeview Community Hall"));

        const ApiResult byWard =
            api().get(QStringLiteral("/api/polling-stations?page=1&limit=5&search=lakeview%20ward"),
                      token(QStringLiteral("clerk2")));
        QCOMPARE(byWard.meta().value(QStringLiteral("total")).toInt(), 1);
        const ApiResult all =
            api().get(QStringLiteral("/api/polling-stations/all"), token(QStringLiteral("clerk2")));
        QCOMPARE(all.dataArray().size(), 13);
        QCOMPARE(api().put(QStringLiteral("/api/polling-stations/99999"), renamed, admin).status, 404);
    }

    void usersAndTheirMeetingAssignments() {
        const QString admin = token(QStringLiteral("admin"));
        const ApiResult created = api().post(
            QStringLiteral("/api/users"),
            userBody(QStringLiteral("newclerk"), QStringLiteral("data_clerk"), QStringLiteral("0755123456")),
            admin);
        QCOMPARE(created.status, 201);
        const QJsonObject user = created.dataObject();
        const qint64 id = user.value(QStringLiteral("id")).toInteger();
        QCOMPARE(user.value(QStringLiteral("mfa_enabled")).toBool(), true);
        QVERIFY(!created.raw.contains("first-pass"));

        const ApiResult search =
            api().get(QStringLiteral("/api/users?page=1&limit=5&search=0755123&role=data_clerk"), admin);
        QCOMPARE(search.meta().value(QStringLiteral("total")).toInt(), 1);
        QCOMPARE(api()
                     .get(QStringLiteral("/api/users?page=1&limit=5&search=newclerk&role=admin"), admin)
                     .meta()
                     .value(QStringLiteral("total"))
                     .toInt(),
                 0);
        bool listedAsClerk = false;
        for (const QJsonValue& clerk : api().get(QStringLiteral("/api/users/clerks"), admin).dataArray())
            listedAsClerk |= clerk.toObject().value(QStringLiteral("id")).toInteger() == id;
        QVERIFY(listedAsClerk);

        QJsonObject edit = userBody(QStringLiteral("newclerk"), QStringLiteral("data_clerk"), QString());
        edit.remove(QStringLiteral("password"));
        edit.insert(QStringLiteral("first_name"), QStringLiteral("Renamed"));
        edit.insert(QStringLiteral("is_active"), true);
        const ApiResult updated = api().put(QStringLiteral("/api/users/%1").arg(id), edit, admin);
        QCOMPARE(updated.status, 200);
        QCOMPARE(updated.dataObject().value(QStringLiteral("first_name")).toString(),
                 QStringLiteral("Renamed"));
        QVERIFY(updated.dataObject().value(QStringLiteral("phone_number")).isNull());

        const qint64 open1 = meetingIdByTitle(QStringLiteral("Ward Coordinators Briefing"));
        const qint64 open2 = meetingIdByTitle(QStringLiteral("Youth Mobilisation Forum"));
        const qint64 closed = meetingIdByTitle(QStringLiteral("Campaign Review Meeting"));
        const QString assignPath = QStringLiteral("/api/users/%1/assign-meetings").arg(id);
        QCOMPARE(
            api().post(assignPath, {{QStringLiteral("meeting_ids"), QJsonArray{open1, open2}}}, admin).status,
            200);
        const ApiResult assigned =
            api().get(QStringLiteral("/api/users/%1/assigned-meetings").arg(id), admin);
        QCOMPARE(assigned.dataArray().size(), 2);
        QCOMPARE(api()
                     .post(assignPath, {{QStringLiteral("meeting_ids"), QJsonArray{open1, closed}}}, admin)
                     .status,
                 422);
        QCOMPARE(
            api().get(QStringLiteral("/api/users/%1/assigned-meetings").arg(id), admin).dataArray().size(),
            2);

        QCOMPARE(
            api().del(QStringLiteral("/api/users/%1").arg(id), token(QStringLiteral("superadmin"))).status,
            200);
        QCOMPARE(api().get(QStringLiteral("/api/users/%1/assigned-meetings").arg(id), admin).status, 404);
    }

    void clerkSeesOnlyAssignedMeetings() {
        const ApiResult mine = api().get(QStringLiteral("/api/meetings?page=1&limit=50&search=&status="),
                                         token(QStringLiteral("clerk2")));
        QCOMPARE(mine.status, 200);
        QStringList titles;
        for (const QJsonValue& m : mine.dataArray())
            titles.append(m.toObject().value(QStringLiteral("title")).toString());
        titles.sort();
        QCOMPARE(titles, (QStringList{QStringLiteral("Elders Consultation"),
                                      QStringLiteral("Polling Agents Training"),
                                      QStringLiteral("Youth Mobilisation Forum")}));
    }

    void dashboardsCarryEveryKeyOfTheirRole_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("metrics");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QStringList>("itemKeys");
        QTest::newRow("super admin")
            << QStringLiteral("superadmin") << QStringLiteral("/api/dashboard/super-admin")
            << QStringList{QStringLiteral("total_meetings"),  QStringLiteral("open_meetings"),
                           QStringLiteral("closed_meetings"), QStringLiteral("total_attendees"),
                           QStringLiteral("total_stations"),  QStringLiteral("total_users"),
                           QStringLiteral("total_clerks")}
            << QStringLiteral("top_stations")
            << QStringList{QStringLiteral("name"), QStringLiteral("station_code"),
                           QStringLiteral("attendee_count")};
        QTest::newRow("admin") << QStringLiteral("admin") << QStringLiteral("/api/dashboard/admin")
                               << QStringList{QStringLiteral("total_meetings"),
                                              QStringLiteral("open_meetings"),
                                              QStringLiteral("closed_meetings"),
                                              QStringLiteral("total_attendees"),
                                              QStringLiteral("active_clerks")}
                               << QStringLiteral("recent_meetings")
                               << QStringList{QStringLiteral("id"), QStringLiteral("title"),
                                              QStringLiteral("venue"), QStringLiteral("attendee_count"),
                                              QStringLiteral("status")};
        QTest::newRow("data clerk") << QStringLiteral("clerk") << QStringLiteral("/api/dashboard/data-clerk")
                                    << QStringList{QStringLiteral("assigned_meetings"),
                                                   QStringLiteral("open_assigned_meetings"),
                                                   QStringLiteral("my_recorded_attendees")}
                                    << QStringLiteral("assigned_meetings_list")
                                    << QStringList{QStringLiteral("id"),
                                                   QStringLiteral("title"),
                                                   QStringLiteral("venue"),
                                                   QStringLiteral("status"),
                                                   QStringLiteral("total_meeting_attendees"),
                                                   QStringLiteral("my_recorded_attendees")};
    }

    void dashboardsCarryEveryKeyOfTheirRole() {
        QFETCH(QString, user);
        QFETCH(QString, path);
        QFETCH(QStringList, metrics);
        QFETCH(QString, list);
        QFETCH(QStringList, itemKeys);
        const ApiResult result = api().get(path, token(user));
        QCOMPARE(result.status, 200);
        const QJsonObject figures = result.dataObject().value(QStringLiteral("metrics")).toObject();
        for (const QString& key : metrics)
            QVERIFY2(figures.value(key).isDouble(), qPrintable(key));
        const QJsonArray items = result.dataObject().value(list).toArray();
        QVERIFY(!items.isEmpty());
        for (const QString& key : itemKeys)
            QVERIFY2(items.at(0).toObject().contains(key), qPrintable(key));
    }

    void clerkDashboardCountsOnlyTheClerksOwnAssignments() {
        const QJsonObject metrics =
            api()
                .get(QStringLiteral("/api/dashboard/data-clerk"), token(QStringLiteral("clerk2")))
                .dataObject()
                .value(QStringLiteral("metrics"))
                .toObject();
        QCOMPARE(metrics.value(QStringLiteral("assigned_meetings")).toInt(), 3);
        QCOMPARE(metrics.value(QStringLiteral("open_assigned_meetings")).toInt(), 2);
    }

    void eachRoleIsRefusedWhatItMayNotDo_data() {
        QTest::addColumn<QByteArray>("userName");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QByteArray>("pathText");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        const QByteArray meeting = QJsonDocument(meetingBody(QStringLiteral("Not Allowed"))).toJson();
        const QByteArray station = R"({"station_code":"PS-777","name":"Nope"})";
        QTest::newRow("clerk lists users")
            << QByteArray("clerk") << QByteArray("GET")
            << QByteArray("/api/users?page=1&limit=5&search=&role=") << QByteArray() << 403;
        QTest::newRow("clerk lists clerks") << QByteArray("clerk") << QByteArray("GET")
                                            << QByteArray("/api/users/clerks") << QByteArray() << 403;
        QTest::newRow("clerk creates meeting")
            << QByteArray("clerk") << QByteArray("POST") << QByteArray("/api/meetings") << meeting << 403;
        QTest::newRow("clerk closes meeting")
            << QByteArray("clerk") << QByteArray("POST")
            << QByteArray("/api/meetings/{meeting-assigned-open}/close") << QByteArray() << 403;
        QTest::newRow("clerk assigns clerks")
            << QByteArray("clerk") << QByteArray("POST")
            << QByteArray("/api/meetings/{meeting-assigned-open}/assign-clerks")
            << QByteArray(R"({"clerk_ids":[]})") << 403;
        QTest::newRow("clerk creates station") << QByteArray("clerk") << QByteArray("POST")
                                               << QByteArray("/api/polling-stations") << station << 403;
        QTest::newRow("clerk opens unassigned meeting")
            << QByteArray("clerk") << QByteArray("GET") << QByteArray("/api/meetings/{meeting-unassigned}")
            << QByteArray() << 403;
        QTest::newRow("clerk lists unassigned attendees")
            << QByteArray("clerk") << QByteArray("GET")
            << QByteArray("/api/attendees/meeting/{meeting-unassigned}?page=1") << QByteArray() << 403;
        QTest::newRow("clerk marks unassigned attendee")
            << QByteArray("clerk") << QByteArray("PATCH")
            << QByteArray("/api/attendees/{attendee-unassigned}/toggle-attendance") << QByteArray() << 403;
        QTest::newRow("clerk registers at closed meeting")
            << QByteArray("clerk") << QByteArray("POST") << QByteArray("/api/attendees")
            << QByteArray(
                   R"({"meeting_id":{meeting-closed},"first_name":"A","last_name":"B","phone_number":"0712345678"})")
            << 409;
        QTest::newRow("clerk edits at closed meeting")
            << QByteArray("clerk") << QByteArray("PUT") << QByteArray("/api/attendees/{attendee-closed}")
            << QByteArray(R"({"first_name":"A","last_name":"B","phone_number":"0712345678"})") << 409;
        QTest::newRow("admin marks at closed meeting")
            << QByteArray("admin") << QByteArray("PATCH")
            << QByteArray("/api/attendees/{attendee-closed}/toggle-attendance") << QByteArray() << 409;
        QTest::newRow("clerk views super admin dashboard")
            << QByteArray("clerk") << QByteArray("GET") << QByteArray("/api/dashboard/super-admin")
            << QByteArray() << 403;
        QTest::newRow("clerk views admin dashboard")
            << QByteArray("clerk") << QByteArray("GET") << QByteArray("/api/dashboard/admin") << QByteArray()
            << 403;
        QTest::newRow("admin views super admin dashboard")
            << QByteArray("admin") << QByteArray("GET") << QByteArray("/api/dashboard/super-admin")
            << QByteArray() << 403;
        QTest::newRow("admin deletes user") << QByteArray("admin") << QByteArray("DELETE")
                                            << QByteArray("/api/users/4") << QByteArray() << 403;
        QTest::newRow("admin deletes meeting")
            << QByteArray("admin") << QByteArray("DELETE") << QByteArray("/api/meetings/{meeting-closed}")
            << QByteArray() << 403;
        QTest::newRow("admin creates super admin")
            << QByteArray("admin") << QByteArray("POST") << QByteArray("/api/users")
            << QJsonDocument(userBody(QStringLiteral("boss2"), QStringLiteral("super_admin"), QString()))
                   .toJson()
            << 403;
        QTest::newRow("admin promotes to super admin")
            << QByteArray("admin") << QByteArray("PUT") << QByteArray("/api/users/4")
            << QJsonDocument(userBody(QStringLiteral("clerk2"), QStringLiteral("super_admin"),
                                      QStringLiteral("0733000004")))
                   .toJson()
            << 403;
        QTest::newRow("admin edits super admin")
            << QByteArray("admin") << QByteArray("PUT") << QByteArray("/api/users/1")
            << QJsonDocument(userBody(QStringLiteral("superadmin"), QStringLiteral("admin"),
                                      QStringLiteral("0700000001")))
                   .toJson()
            << 403;
        QTest::newRow("super admin deletes own account") << QByteArray("superadmin") << QByteArray("DELETE")
                                                         << QByteArray("/api/users/1") << QByteArray() << 403;
        QTest::newRow("clerk marks assigned open attendee")
            << QByteArray("clerk") << QByteArray("PATCH")
            << QByteArray("/api/attendees/{attendee-assigned-open}/toggle-attendance") << QByteArray() << 200;
        QTest::newRow("admin corrects closed attendee")
            << QByteArray("admin") << QByteArray("PUT") << QByteArray("/api/attendees/{attendee-closed}")
            << QByteArray(R"({"first_name":"Corrected","last_name":"Name","phone_number":"0712345678"})")
            << 200;
        QTest::newRow("clerk lists stations")
            << QByteArray("clerk") << QByteArray("GET") << QByteArray("/api/polling-stations/all")
            << QByteArray() << 200;
    }

    void eachRoleIsRefusedWhatItMayNotDo() {
        QFETCH(QByteArray, userName);
        const QString user = QString::fromUtf8(userName);
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, pathText);
        const QString path = QString::fromUtf8(pathText);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        const QByteArray resolvedBody = resolve(QString::fromUtf8(body)).toUtf8();
        const ApiResult result = api().send(method, resolve(path), resolvedBody, token(user));
        QVERIFY2(result.status == status, result.describe());
        QCOMPARE(result.success(), status == 200);
        QVERIFY(!result.message().isEmpty());
    }

    void badInputGetsAClearEnvelopeAndTheRightStatus_data() {
        QTest::addColumn<QByteArray>("userName");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QByteArray>("pathText");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        const auto withField = [](QJsonObject object, const char* key, const QJsonValue& value) {
            object.insert(QLatin1String(key), value);
            return QJsonDocument(object).toJson();
        };
        const QJsonObject meeting = meetingBody(QStringLiteral("Input Check"));
        const QJsonObject attendee =
            attendeeBody(0, QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("0712345678"));
        QTest::newRow("malformed JSON") << QByteArray("superadmin") << QByteArray("POST")
                                        << QByteArray("/api/meetings") << QByteArray("{\"title\": ") << 400;
        QTest::newRow("JSON that is not an object")
            << QByteArray("superadmin") << QByteArray("POST") << QByteArray("/api/meetings")
            << QByteArray("[1,2]") << 400;
        QTest::newRow("no token") << QByteArray("") << QByteArray("GET") << QByteArray("/api/meetings?page=1")
                                  << QByteArray() << 401;
        QTest::newRow("forged token") << QByteArray("forged") << QByteArray("GET")
                                      << QByteArray("/api/meetings?page=1") << QByteArray() << 401;
        QTest::newRow("unknown meeting") << QByteArray("superadmin") << QByteArray("GET")
                                         << QByteArray("/api/meetings/99999") << QByteArray() << 404;
        QTest::newRow("unknown attendee")
            << QByteArray("superadmin") << QByteArray("PATCH")
            << QByteArray("/api/attendees/99999/toggle-attendance") << QByteArray() << 404;
        QTest::newRow("unknown user") << QByteArray("superadmin") << QByteArray("DELETE")
                                      << QByteArray("/api/users/99999") << QByteArray() << 404;
        QTest::newRow("unknown path") << QByteArray("superadmin") << QByteArray("GET")
                                      << QByteArray("/api/nothing-here") << QByteArray() << 404;
        QTest::newRow("id that is not a number") << QByteArray("superadmin") << QByteArray("GET")
                                                 << QByteArray("/api/meetings/abc") << QByteArray() << 404;
        QTest::newRow("wrong method") << QByteArray("superadmin") << QByteArray("DELETE")
                                      << QByteArray("/api/auth/login") << QByteArray() << 405;
        QTest::newRow("wrong method on list") << QByteArray("superadmin") << QByteArray("PUT")
                                              << QByteArray("/api/meetings") << QByteArray("{}") << 405;
        QTest::newRow("duplicate user name")
            << QByteArray("superadmin") << QByteArray("POST") << QByteArray("/api/users")
            << QJsonDocument(userBody(QStringLiteral("ADMIN"), QStringLiteral("data_clerk"), QString()))
                   .toJson()
            << 409;
        QTest::newRow("duplicate e-mail")
            << QByteArray("superadmin") << QByteArray("POST") << QByteArray("/api/users")
            << withField(userBody(QStringLiteral("fresh1"), QStringLiteral("data_clerk"), QString()), "email",
                         QStringLiteral("clerk@rollvane.test"))
            << 409;
        QTest::newRow("duplicate station code")
            << QByteArray("superadmin") << QByteArray("POST") << QByteArray("/api/polling-stations")
            << QByteArray(R"({"station_code":"ps-001","name":"Twin"})") << 409;
        QTest::newRow("missing title")
            << QByteArray("superadmin") << QByteArray("POST") << QByteArray("/api/meetings")
            << withField(meeting, "title", QStringLiteral("  ")) << 422;
        QTest::newRow("title that is a number")
            << QByteArray("superadmin") << QByteArray("POST") << QByteArray("/api/meetings")
            << withField(meeting, "title", 5) << 422;
        QTest::newRow("date not YYYY-MM-DD")
            << QByteArray("superadmin") << QByteArray("POST") << QByteArray("/api/meetings")
            << withField(meeting, "meeting_date", QStringLiteral("12/05/2025")) << 422;
        QTest::newRow("phone of nine digits")
            << QByteArray("superadmin") << QByteArray("POST") << QByteArray("/api/attendees")
            << withField(attendee, "phone_number", QStringLiteral("071234567"))
                   .replace("\"meeting_id\": 0", "\"meeting_id\": {meeting-assigned-open}")
            << 422;
        QTest::newRow("phone with letters")
            << QByteArray("superadmin") << QByteArray("POST") << QByteArray("/api/attendees")
            << withField(attendee, "phone_number", QStringLiteral("07123abc78"))
                   .replace("\"meeting_id\": 0", "\"meeting_id\": {meeting-assigned-open}")
            << 422;
        QTest::newRow("missing meeting id")
            << QByteArray("superadmin") << QByteArray("POST") << QByteArray("/api/attendees")
            << QJsonDocument(attendee).toJson() << 422;
        QTest::newRow("unknown station")
            << QByteArray("superadmin") << QByteArray("POST") << QByteArray("/api/attendees")
            << withField(attendee, "polling_station_id", 99999)
                   .replace("\"meeting_id\": 0", "\"meeting_id\": {meeting-assigned-open}")
            << 422;
        QTest::newRow("unknown role")
            << QByteArray("superadmin") << QByteArray("POST") << QByteArray("/api/users")
            << QJsonDocument(userBody(QStringLiteral("fresh2"), QStringLiteral("guest"), QString())).toJson()
            << 422;
        QTest::newRow("short password")
            << QByteArray("superadmin") << QByteArray("POST") << QByteArray("/api/users")
            << withField(userBody(QStringLiteral("fresh3"), QStringLiteral("data_clerk"), QString()),
                         "password", QStringLiteral("12345"))
            << 422;
        QTest::newRow("page that is not a number")
            << QByteArray("superadmin") << QByteArray("GET") << QByteArray("/api/meetings?page=abc&limit=5")
            << QByteArray() << 422;
        QTest::newRow("unknown status filter")
            << QByteArray("superadmin") << QByteArray("GET")
            << QByteArray("/api/meetings?page=1&limit=5&search=&status=pending") << QByteArray() << 422;
        QTest::newRow("clerk ids not numbers")
            << QByteArray("superadmin") << QByteArray("POST")
            << QByteArray("/api/meetings/{meeting-assigned-open}/assign-clerks")
            << QByteArray(R"({"clerk_ids":["x"]})") << 422;
        QTest::newRow("body over 64 KiB")
            << QByteArray("superadmin") << QByteArray("POST") << QByteArray("/api/meetings")
            << withField(meeting, "description", QString(70 * 1024, QLatin1Char('x'))) << 413;
    }

    void badInputGetsAClearEnvelopeAndTheRightStatus() {
        QFETCH(QByteArray, userName);
        const QString user = QString::fromUtf8(userName);
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, pathText);
        const QString path = QString::fromUtf8(pathText);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QString bearer;
        if (user == QLatin1String("forged"))
            bearer =
                QStringLiteral("eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxIiwiZXhwIjo5OTk5OTk5OTk5fQ.c2lnbmF0dXJl");
        else if (!user.isEmpty())
            bearer = token(user);
        const ApiResult result =
            api().send(method, resolve(path), resolve(QString::fromUtf8(body)).toUtf8(), bearer);
        QVERIFY2(result.status == status, result.describe());
        QCOMPARE(result.body.value(QStringLiteral("success")), QJsonValue(false));
        QVERIFY(!result.message().isEmpty());
        QVERIFY(result.body.value(QStringLiteral("error")).toObject().contains(QStringLiteral("code")));
    }

    void refusedChangeLeavesNothingBehind() {
        // The second account clashes on its e-mail after the user name was accepted: nothing may be stored.
        const QString boss = token(QStringLiteral("superadmin"));
        const qint64 before = api()
                                  .get(QStringLiteral("/api/users?page=1&limit=5&search=&role="), boss)
                                  .meta()
                                  .value(QStringLiteral("total"))
                                  .toInteger();
        QJsonObject clash = userBody(QStringLiteral("halfway"), QStringLiteral("data_clerk"), QString());
        clash.insert(QStringLiteral("email"), QStringLiteral("admin@rollvane.test"));
        QCOMPARE(api().post(QStringLiteral("/api/users"), clash, boss).status, 409);
        QCOMPARE(api()
                     .get(QStringLiteral("/api/users?page=1&limit=5&search=&role="), boss)
                     .meta()
                     .value(QStringLiteral("total"))
                     .toInteger(),
                 before);
    }

    void searchesMatchTheirFields_data() {
        QTest::addColumn<QByteArray>("pathText");
        QTest::addColumn<int>("total");
        QTest::newRow("meeting by venue")
            << QByteArray("/api/meetings?page=1&limit=5&search=bahari&status=") << 1;
        QTest::newRow("meeting by title words")
            << QByteArray("/api/meetings?page=1&limit=5&search=elders%20consult&status=") << 1;
        QTest::newRow("meeting search with wildcard text")
            << QByteArray("/api/meetings?page=1&limit=5&search=%25&status=") << 0;
        QTest::newRow("station by code")
            << QByteArray("/api/polling-stations?page=1&limit=5&search=PS-007") << 1;
        QTest::newRow("station by constituency")
            << QByteArray("/api/polling-stations?page=1&limit=5&search=east") << 3;
        QTest::newRow("user by e-mail")
            << QByteArray("/api/users?page=1&limit=5&search=clerk2%40rollvane&role=") << 1;
        QTest::newRow("user by phone")
            << QByteArray("/api/users?page=1&limit=5&search=0722000003&role=") << 1;
        QTest::newRow("users by role")
            << QByteArray("/api/users?page=1&limit=5&search=&role=super_admin") << 1;
    }

    void searchesMatchTheirFields() {
        QFETCH(QByteArray, pathText);
        const QString path = QString::fromUtf8(pathText);
        QFETCH(int, total);
        const ApiResult result = api().get(path, token(QStringLiteral("superadmin")));
        QCOMPARE(result.status, 200);
        QCOMPARE(result.meta().value(QStringLiteral("total")).toInt(), total);
        QCOMPARE(result.meta().value(QStringLiteral("totalPages")).toInt(), std::max(1, (total + 4) / 5));
    }

    void logNamesEveryRequestButNoSecret() {
        const QString err = m_server->standardError();
        const QString out = m_server->standardOutput();
        QVERIFY(err.contains(QStringLiteral("POST /api/auth/login 200 ")));
        QVERIFY(err.contains(QStringLiteral("PATCH /api/attendees/")));
        QVERIFY(!err.contains(kPassword));
        QVERIFY(!out.contains(kPassword));
        QVERIFY(!err.contains(QStringLiteral("first-pass")));
        const QString access = token(QStringLiteral("superadmin"));
        QVERIFY(!err.contains(access) && !out.contains(access));
        QVERIFY(!err.contains(QStringLiteral("eyJ")));
        for (const QJsonValue& entry : api().outbox()) {
            const QString code = entry.toObject().value(QStringLiteral("code")).toString();
            QVERIFY(!err.contains(code));
            for (const QString& line : out.split(QLatin1Char('\n'))) {
                if (line.contains(code))
                    QVERIFY2(line.startsWith(QStringLiteral("[outbox] ")), qPrintable(line));
            }
        }
    }
};

QTEST_GUILESS_MAIN(DevserverHttpTest)
#include "devserver_http_test.moc"
