/*
 * Registers the staff-account endpoints on a Router: paged listing with role and text filters, the
 * active clerk list, create, update, delete and a clerk's meeting assignments. Each handler first
 * asks AccessPolicy, then validates the body through BodyReader, which collects field errors until
 * throwIfInvalid reports them together. Uniqueness is checked next, and writes happen inside a
 * Transaction, so an ApiError thrown before commit() leaves the database unchanged. readAccount,
 * requireUnique and roleOf are shared by the handlers; roleOf also acts as the existence check
 * that turns an unknown id into a not-found error.
 */
#include "user_routes.h"

#include "access_policy.h"
#include "api_error.h"
#include "auth_service.h"
#include "body_reader.h"
#include "database.h"
#include "pager.h"
#include "password_hasher.h"
#include "phone_rule.h"
#include "record_json.h"
#include "router.h"
#include "search_filter.h"
#include "server_clock.h"
#include "sql_conditions.h"
#include "transaction.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QSqlQuery>

namespace {

// Exactly three roles are accepted, compared case-sensitively, so "Admin" is rejected.
bool isRole(const QString& role) {
    return role == QLatin1String("super_admin") || role == QLatin1String("admin") ||
           role == QLatin1String("data_clerk");
}

// Empty text becomes a null QVariant, so an omitted phone is stored as NULL rather than an empty
// string.
QVariant orNull(const QString& text) {
    return text.isEmpty() ? QVariant() : QVariant(text);
}

}  // namespace

UserRoutes::UserRoutes(Database& db, AccessPolicy& policy, ServerClock& clock)
    : m_db(db), m_policy(policy), m_clock(clock) {}

void UserRoutes::install(Router& router) {
    using Access = Router::Access;

    router.add(
        QStringLiteral("GET"), QStringLiteral("/api/users"), Access::SignedIn, [this](RequestContext& ctx) {
            m_policy.requireAdministrator(ctx.user, QStringLiteral("manage users"));
            const Pager pager(ctx.query);
            const QString role = ctx.query.text(QStringLiteral("role")).trimmed();
            // An unknown role filter is rejected as unprocessable instead of quietly matching
            // nothing; empty means no role filter.
            if (!role.isEmpty() && !isRole(role)) {
                const QString message =
                    QStringLiteral("role must be \"super_admin\", \"admin\", \"data_clerk\" or empty");
                throw ApiError::unprocessable(message, QJsonObject{{QStringLiteral("role"), message}});
            }
            SqlConditions where;
            if (!role.isEmpty())
                where.add(QStringLiteral("role = ?"), {role});
            const SearchFilter search(
                {QStringLiteral("first_name"), QStringLiteral("last_name"), QStringLiteral("username"),
                 QStringLiteral("email"), QStringLiteral("phone_number")},
                ctx.query.text(QStringLiteral("search")));
            where.add(search.sql(), search.bindings());
            // The count uses the same WHERE clause and bindings as the page query, so the total in
            // meta counts the filtered set, not the whole table.
            const qint64 total =
                m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM users") + where.clause(), where.bindings())
                    .toLongLong();
            // id breaks ties between equal names so that pages stay stable: without it, two users
            // both named Ann Lee could swap across LIMIT/OFFSET pages. The paging values are bound
            // after the filter values to match the order of the ? marks.
            QSqlQuery row =
                m_db.run(RecordJson::kUserSelect + where.clause() +
                             QStringLiteral(" ORDER BY first_name, last_name, id LIMIT ? OFFSET ?"),
                         where.bindings() + QVariantList{pager.limit(), pager.offset()});
            QJsonArray data;
            while (row.next())
                data.append(RecordJson::user(row));
            return ApiReply::ok(QStringLiteral("Users retrieved"), data, pager.meta(total));
        });

    router.add(QStringLiteral("GET"), QStringLiteral("/api/users/clerks"), Access::SignedIn,
               [this](RequestContext& ctx) {
                   m_policy.requireAdministrator(ctx.user, QStringLiteral("list data clerks"));
                   // Only active clerks, unpaged, for use as a full list.
                   QSqlQuery row = m_db.run(RecordJson::kUserSelect +
                                            QStringLiteral(" WHERE role = 'data_clerk' AND is_active = 1"
                                                           " ORDER BY first_name, last_name, id"));
                   QJsonArray data;
                   while (row.next())
                       data.append(RecordJson::user(row));
                   return ApiReply::ok(QStringLiteral("Data clerks retrieved"), data);
               });

    router.add(
        QStringLiteral("POST"), QStringLiteral("/api/users"), Access::SignedIn, [this](RequestContext& ctx) {
            m_policy.requireAdministrator(ctx.user, QStringLiteral("create users"));
            BodyReader reader(ctx.body);
            const Account account = readAccount(reader);
            // The password is read from the raw body rather than through BodyReader; a missing or
            // non-string value, or one shorter than kMinPasswordLength, is added as a field error
            // next to the account errors.
            const QJsonValue passwordValue = ctx.body.value(QStringLiteral("password"));
            if (!passwordValue.isString() ||
                passwordValue.toString().size() < AuthService::kMinPasswordLength)
                reader.addError(QStringLiteral("password"),
                                QStringLiteral("Password must be at least %1 characters")
                                    .arg(AuthService::kMinPasswordLength));
            // Policy and uniqueness checks below need a well-formed body, so every field error is
            // reported first.
            reader.throwIfInvalid();
            m_policy.requireMayGiveRole(ctx.user, account.role);
            // Passing 0 as the excluded id makes every account whose id is not 0 count as a clash.
            requireUnique(account, 0);

            // One timestamp fills both created_at and updated_at, so they are equal on a new
            // account.
            const QString now = m_clock.now().toString(Qt::ISODate);
            Transaction tx(m_db);
            // New accounts sign in with a second factor; codes go to whichever contact they have.
            const qint64 id = m_db.insert(
                QStringLiteral("INSERT INTO users(first_name, last_name, username, email, phone_number, "
                               "role, password_hash,"
                               " is_active, mfa_enabled, created_at, updated_at) VALUES(?, ?, ?, ?, ?, ?, ?, "
                               "1, 1, ?, ?)"),
                {account.firstName, account.lastName, account.username, account.email, orNull(account.phone),
                 account.role, PasswordHasher::hash(passwordValue.toString()), now, now});
            // The reply reads the row back after commit, so it shows what was stored.
            tx.commit();
            return ApiReply::created(QStringLiteral("User created successfully"),
                                     RecordJson::userById(m_db, id));
        });

    router.add(QStringLiteral("PUT"), QStringLiteral("/api/users/{id}"), Access::SignedIn,
               [this](RequestContext& ctx) {
                   m_policy.requireAdministrator(ctx.user, QStringLiteral("update users"));
                   // roleOf throws not-found for an unknown id and otherwise supplies the target's
                   // current role, so the policy judges the change before the body is even read.
                   m_policy.requireMayChangeAccount(ctx.user, roleOf(ctx.id()));
                   BodyReader reader(ctx.body);
                   const Account account = readAccount(reader);
                   // Optional: when absent, a null is bound and COALESCE below keeps the stored
                   // flag; true or false bind 1 or 0.
                   const auto active = reader.optionalBool(QStringLiteral("is_active"));
                   reader.throwIfInvalid();
                   m_policy.requireMayGiveRole(ctx.user, account.role);
                   // Excluding the account's own id lets it resubmit its unchanged username, email
                   // or phone without a conflict.
                   requireUnique(account, ctx.id());

                   Transaction tx(m_db);
                   m_db.run(
                       QStringLiteral(
                           "UPDATE users SET first_name = ?, last_name = ?, username = ?, email = ?,"
                           " phone_number = ?, role = ?, is_active = COALESCE(?, is_active), updated_at = ?"
                           " WHERE id = ?"),
                       {account.firstName, account.lastName, account.username, account.email,
                        orNull(account.phone), account.role, active ? QVariant(*active ? 1 : 0) : QVariant(),
                        m_clock.now().toString(Qt::ISODate), ctx.id()});
                   // A clerk's assignments mean nothing for another role.
                   if (account.role != QLatin1String("data_clerk"))
                       m_db.run(QStringLiteral("DELETE FROM meeting_clerks WHERE user_id = ?"), {ctx.id()});
                   // The update and any removal of clerk assignments commit together or not at
                   // all.
                   tx.commit();
                   return ApiReply::ok(QStringLiteral("User updated successfully"),
                                       RecordJson::userById(m_db, ctx.id()));
               });

    router.add(
        QStringLiteral("DELETE"), QStringLiteral("/api/users/{id}"), Access::SignedIn,
        [this](RequestContext& ctx) {
            // The policy sees only the id; roleOf then runs only to turn an unknown id into
            // not-found, and its result is discarded.
            m_policy.requireMayDeleteAccount(ctx.user, ctx.id());
            roleOf(ctx.id());
            Transaction tx(m_db);
            m_db.run(QStringLiteral("DELETE FROM users WHERE id = ?"), {ctx.id()});
            tx.commit();
            return ApiReply::ok(QStringLiteral("User account and related assignments removed successfully"));
        });

    router.add(QStringLiteral("GET"), QStringLiteral("/api/users/{id}/assigned-meetings"), Access::SignedIn,
               [this](RequestContext& ctx) {
                   m_policy.requireAdministrator(ctx.user, QStringLiteral("view meeting assignments"));
                   // The result is ignored; the call only makes an unknown user a not-found error
                   // instead of an empty list.
                   roleOf(ctx.id());
                   QSqlQuery row = m_db.run(
                       RecordJson::kMeetingSelect +
                           QStringLiteral(" WHERE m.id IN (SELECT meeting_id FROM meeting_clerks"
                                          " WHERE user_id = ?) ORDER BY m.meeting_date DESC, m.id DESC"),
                       {ctx.id()});
                   QJsonArray data;
                   while (row.next())
                       data.append(RecordJson::meeting(row, {}));
                   return ApiReply::ok(QStringLiteral("Assigned meetings retrieved"), data);
               });

    router.add(
        QStringLiteral("POST"), QStringLiteral("/api/users/{id}/assign-meetings"), Access::SignedIn,
        [this](RequestContext& ctx) {
            m_policy.requireAdministrator(ctx.user, QStringLiteral("assign meetings"));
            const QString role = roleOf(ctx.id());
            BodyReader reader(ctx.body);
            const QList<qint64> meetingIds = reader.idList(QStringLiteral("meeting_ids"));
            const QString key = QStringLiteral("meeting_ids");
            // A non-clerk cannot be given meetings, but an empty list is allowed for any role and
            // simply clears their assignments.
            if (!meetingIds.isEmpty() && role != QLatin1String("data_clerk"))
                reader.addError(key, QStringLiteral("Only data clerks can be assigned to meetings"));
            // The loop stops at the first recorded error, so at most one meeting problem is
            // reported: for ids [5, 9] with 5 missing, only meeting 5 is named. After a role
            // error, no meeting is looked up at all.
            for (const qint64 meetingId : meetingIds) {
                if (reader.hasError(key))
                    break;
                const QString status =
                    m_db.scalar(QStringLiteral("SELECT status FROM meetings WHERE id = ?"), {meetingId})
                        .toString();
                // An empty status is taken to mean that no such meeting exists.
                if (status.isEmpty())
                    reader.addError(key, QStringLiteral("Meeting %1 does not exist").arg(meetingId));
                else if (status == QLatin1String("closed") && !m_policy.isAssigned(ctx.id(), meetingId))
                    reader.addError(key,
                                    QStringLiteral("Closed meeting %1 cannot be assigned").arg(meetingId));
            }
            reader.throwIfInvalid();

            const QString now = m_clock.now().toString(Qt::ISODate);
            Transaction tx(m_db);
            // Assignments are replaced, not merged: every old row is removed and the submitted
            // list is inserted, all in one transaction, so leaving the scope before commit keeps
            // the previous set.
            m_db.run(QStringLiteral("DELETE FROM meeting_clerks WHERE user_id = ?"), {ctx.id()});
            for (const qint64 meetingId : meetingIds)
                m_db.run(QStringLiteral(
                             "INSERT INTO meeting_clerks(meeting_id, user_id, assigned_at) VALUES(?, ?, ?)"),
                         {meetingId, ctx.id(), now});
            tx.commit();
            return ApiReply::ok(QStringLiteral("Meeting assignments updated successfully"));
        });
}

UserRoutes::Account UserRoutes::readAccount(BodyReader& reader) {
    // Requires only a single @ with non-space text on both sides: "a@b" passes and "a@b@c" fails.
    static const QRegularExpression emailShape(QStringLiteral("^[^@\\s]+@[^@\\s]+$"));
    Account account;
    account.firstName = reader.requiredText(QStringLiteral("first_name"), QStringLiteral("First name"));
    account.lastName = reader.requiredText(QStringLiteral("last_name"), QStringLiteral("Last name"));
    account.username = reader.requiredText(QStringLiteral("username"), QStringLiteral("Username"));
    account.email = reader.requiredText(QStringLiteral("email"), QStringLiteral("Email"));
    // Empty text skips the shape check, which leaves that case to requiredText.
    if (!account.email.isEmpty() && !emailShape.match(account.email).hasMatch())
        reader.addError(QStringLiteral("email"), QStringLiteral("Email must be a valid e-mail address"));
    account.phone = reader.optionalText(QStringLiteral("phone_number"));
    // The phone is optional; only a non-empty one is checked, and a non-empty result from
    // PhoneRule is the error message.
    if (!account.phone.isEmpty()) {
        if (const QString problem = PhoneRule::problem(account.phone); !problem.isEmpty())
            reader.addError(QStringLiteral("phone_number"), problem);
    }
    account.role = reader.requiredText(QStringLiteral("role"), QStringLiteral("Role"));
    if (!account.role.isEmpty() && !isRole(account.role))
        reader.addError(QStringLiteral("role"),
                        QStringLiteral("Role must be super_admin, admin or data_clerk"));
    // Errors are only recorded here; callers add their own fields before calling throwIfInvalid.
    return account;
}

void UserRoutes::requireUnique(const Account& account, qint64 userId) {
    // The column name is formatted into the SQL, and only the three fixed literals below are
    // passed. The id <> ? condition leaves the account being edited out of the count.
    const auto taken = [&](const char* column, const QString& value) {
        return m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM users WHERE %1 = ? AND id <> ?")
                               .arg(QLatin1String(column)),
                           {value, userId})
                   .toLongLong() > 0;
    };
    // Checks run in order and throw at the first clash, so a request clashing on both username and
    // email reports only the username.
    if (taken("username", account.username))
        throw ApiError::conflict(QStringLiteral("The username %1 is already taken.").arg(account.username));
    if (taken("email", account.email))
        throw ApiError::conflict(QStringLiteral("The email %1 is already registered.").arg(account.email));
    // An empty phone is never compared, so any number of accounts may have no phone.
    if (!account.phone.isEmpty() && taken("phone_number", account.phone))
        throw ApiError::conflict(
            QStringLiteral("The phone number %1 is already registered.").arg(account.phone));
}

// An empty result, whether there is no row or the stored role is empty, is treated as a missing
// user.
QString UserRoutes::roleOf(qint64 userId) {
    const QString role =
        m_db.scalar(QStringLiteral("SELECT role FROM users WHERE id = ?"), {userId}).toString();
    if (role.isEmpty())
        throw ApiError::notFound(QStringLiteral("User not found."));
    return role;
}
