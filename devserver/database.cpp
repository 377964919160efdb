#include "database.h"

#include "api_error.h"

#include <QSqlError>
#include <QStringList>
#include <QTextStream>
#include <QUuid>
#include <stdexcept>

namespace {

// Each entry brings the schema from version i to i + 1. Entries are never edited once released;
// later changes append a new entry.
const QList<QStringList>& migrations() {
    // The doubled braces make a single step holding every statement, so a new file reaches version
    // 1 in one transaction. Deleting a user removes their sessions, clerk assignments, challenges
    // and resets. Meetings and attendees keep their rows, with created_by, recorded_by or
    // registered_by set to NULL. Deleting a meeting removes its clerks and attendees, and a
    // session's deletion removes its refresh tokens. These rules act only because the constructor
    // turns foreign keys on.
    static const QList<QStringList> steps{{
        QStringLiteral("CREATE TABLE settings (key TEXT PRIMARY KEY, value TEXT NOT NULL)"),
        QStringLiteral("CREATE TABLE users ("
                       " id INTEGER PRIMARY KEY AUTOINCREMENT,"
                       " username TEXT NOT NULL UNIQUE COLLATE NOCASE,"
                       " email TEXT NOT NULL UNIQUE COLLATE NOCASE,"
                       " phone_number TEXT UNIQUE,"
                       " first_name TEXT NOT NULL,"
                       " last_name TEXT NOT NULL,"
                       " role TEXT NOT NULL CHECK (role IN ('super_admin','admin','data_clerk')),"
                       " password_hash TEXT NOT NULL,"
                       " is_active INTEGER NOT NULL DEFAULT 1,"
                       " mfa_enabled INTEGER NOT NULL DEFAULT 0,"
                       " mfa_email INTEGER NOT NULL DEFAULT 1,"
                       " mfa_sms INTEGER NOT NULL DEFAULT 1,"
                       " created_at TEXT NOT NULL,"
                       " updated_at TEXT NOT NULL,"
                       " last_login_at TEXT)"),
        QStringLiteral("CREATE TABLE polling_stations ("
                       " id INTEGER PRIMARY KEY AUTOINCREMENT,"
                       " station_code TEXT NOT NULL UNIQUE COLLATE NOCASE,"
                       " name TEXT NOT NULL,"
                       " constituency TEXT,"
                       " ward TEXT,"
                       " county TEXT,"
                       " created_at TEXT NOT NULL,"
                       " updated_at TEXT NOT NULL)"),
        QStringLiteral("CREATE TABLE meetings ("
                       " id INTEGER PRIMARY KEY AUTOINCREMENT,"
                       " title TEXT NOT NULL,"
                       " description TEXT,"
                       " venue TEXT NOT NULL,"
                       " meeting_date TEXT NOT NULL,"
                       " status TEXT NOT NULL CHECK (status IN ('open','closed')),"
                       " created_by INTEGER REFERENCES users(id) ON DELETE SET NULL,"
                       " created_at TEXT NOT NULL,"
                       " closed_at TEXT)"),
        QStringLiteral("CREATE TABLE meeting_clerks ("
                       " meeting_id INTEGER NOT NULL REFERENCES meetings(id) ON DELETE CASCADE,"
                       " user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,"
                       " assigned_at TEXT NOT NULL,"
                       " PRIMARY KEY (meeting_id, user_id))"),
        QStringLiteral("CREATE INDEX meeting_clerks_by_user ON meeting_clerks(user_id)"),
        QStringLiteral("CREATE TABLE attendees ("
                       " id INTEGER PRIMARY KEY AUTOINCREMENT,"
                       " meeting_id INTEGER NOT NULL REFERENCES meetings(id) ON DELETE CASCADE,"
                       " attendance_number INTEGER NOT NULL,"
                       " first_name TEXT NOT NULL,"
                       " middle_name TEXT,"
                       " last_name TEXT NOT NULL,"
                       " polling_station_id INTEGER REFERENCES polling_stations(id) ON DELETE SET NULL,"
                       " phone_number TEXT NOT NULL,"
                       " notes TEXT,"
                       " is_attended INTEGER NOT NULL DEFAULT 0,"
                       " attendance_timestamp TEXT,"
                       " recorded_by INTEGER REFERENCES users(id) ON DELETE SET NULL,"
                       " registered_by INTEGER REFERENCES users(id) ON DELETE SET NULL,"
                       " created_at TEXT NOT NULL,"
                       " updated_at TEXT NOT NULL,"
                       " UNIQUE (meeting_id, attendance_number))"),
        QStringLiteral("CREATE INDEX attendees_by_meeting_state ON attendees(meeting_id, is_attended)"),
        QStringLiteral("CREATE INDEX attendees_by_station ON attendees(polling_station_id)"),
        QStringLiteral("CREATE INDEX attendees_by_recorder ON attendees(recorded_by)"),
        QStringLiteral("CREATE TABLE sessions ("
                       " id INTEGER PRIMARY KEY AUTOINCREMENT,"
                       " user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,"
                       " created_at TEXT NOT NULL,"
                       " revoked_at TEXT)"),
        QStringLiteral("CREATE TABLE refresh_tokens ("
                       " id INTEGER PRIMARY KEY AUTOINCREMENT,"
                       " session_id INTEGER NOT NULL REFERENCES sessions(id) ON DELETE CASCADE,"
                       " token_hash TEXT NOT NULL UNIQUE,"
                       " expires_at TEXT NOT NULL,"
                       " used_at TEXT)"),
        QStringLiteral("CREATE TABLE mfa_challenges ("
                       " id INTEGER PRIMARY KEY AUTOINCREMENT,"
                       " user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,"
                       " token_hash TEXT NOT NULL UNIQUE,"
                       " expires_at TEXT NOT NULL,"
                       " code_hash TEXT,"
                       " code_expires_at TEXT,"
                       " code_sent_at TEXT,"
                       " attempts INTEGER NOT NULL DEFAULT 0,"
                       " consumed_at TEXT)"),
        QStringLiteral("CREATE TABLE password_resets ("
                       " id INTEGER PRIMARY KEY AUTOINCREMENT,"
                       " user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,"
                       " token_hash TEXT NOT NULL UNIQUE,"
                       " expires_at TEXT NOT NULL,"
                       " code_hash TEXT NOT NULL,"
                       " code_expires_at TEXT NOT NULL,"
                       " code_sent_at TEXT NOT NULL,"
                       " attempts INTEGER NOT NULL DEFAULT 0,"
                       " used_at TEXT)"),
    }};
    // The function-local static is built on the first call, and later calls return the same list.
    return steps;
}

}  // namespace

Database::Database(const QString& file)
    : m_connectionName(QStringLiteral("devserver-") + QUuid::createUuid().toString(QUuid::WithoutBraces)) {
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    m_db.setDatabaseName(file);
    if (!m_db.open())
        throw std::runtime_error("cannot open database: " + m_db.lastError().text().toStdString());
    // WAL lets readers proceed while a write is in progress. SQLite enables foreign keys per
    // connection, so they are switched on at every open. busy_timeout makes a locked database wait
    // up to 5000 ms before a statement fails.
    execOrThrow(QStringLiteral("PRAGMA journal_mode = WAL"));
    execOrThrow(QStringLiteral("PRAGMA foreign_keys = ON"));
    execOrThrow(QStringLiteral("PRAGMA synchronous = NORMAL"));
    execOrThrow(QStringLiteral("PRAGMA busy_timeout = 5000"));
    migrate();
}

Database::~Database() {
    // The member handle is closed and released before removeDatabase, because Qt keeps a
    // connection and warns while a QSqlDatabase copy of it is still alive.
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}

QSqlQuery Database::run(const QString& sql, const QVariantList& bindings) {
    QSqlQuery query(m_db);
    // A forward-only query lets the driver hand rows over without caching them, so callers can
    // walk the results only once with next().
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throw ApiError::internal(QStringLiteral("The server could not prepare a database statement."));
    // Values bind positionally to the ? placeholders, so the bindings list must match their order
    // and count.
    for (const QVariant& value : bindings)
        query.addBindValue(value);
    if (!query.exec()) {
        QTextStream(stderr) << "database error: " << query.lastError().text() << Qt::endl;
        throw ApiError::internal(QStringLiteral("The server could not complete a database operation."));
    }
    return query;
}

QVariant Database::scalar(const QString& sql, const QVariantList& bindings) {
    QSqlQuery query = run(sql, bindings);
    // With no row, callers such as setting and isEmpty get an invalid QVariant, which converts to
    // empty text or 0.
    return query.next() ? query.value(0) : QVariant();
}

qint64 Database::insert(const QString& sql, const QVariantList& bindings) {
    // The id of the row just inserted is read from the query before it goes out of scope.
    return run(sql, bindings).lastInsertId().toLongLong();
}

void Database::begin() {
    if (!m_db.transaction())
        throw ApiError::internal(QStringLiteral("The server could not start a database transaction."));
}

void Database::commit() {
    if (!m_db.commit())
        throw ApiError::internal(QStringLiteral("The server could not save the change."));
}

void Database::rollback() {
    // The result of rollback is ignored, so calling it when no transaction is open throws nothing.
    m_db.rollback();
}

QString Database::setting(const QString& key) {
    // An unknown key gives empty text, the same as a stored empty value.
    return scalar(QStringLiteral("SELECT value FROM settings WHERE key = ?"), {key}).toString();
}

void Database::setSetting(const QString& key, const QString& value) {
    // An existing key has its value replaced instead of the insert failing on the primary key.
    run(QStringLiteral("INSERT INTO settings(key, value) VALUES(?, ?) "
                       "ON CONFLICT(key) DO UPDATE SET value = excluded.value"),
        {key, value});
}

bool Database::isEmpty() {
    // This is true only when the users table has no rows; other tables are not consulted.
    return scalar(QStringLiteral("SELECT COUNT(*) FROM users")).toLongLong() == 0;
}

int Database::schemaVersion() {
    return scalar(QStringLiteral("PRAGMA user_version")).toInt();
}

void Database::migrate() {
    const auto& steps = migrations();
    // Each pending step commits together with its user_version bump, so the stored version never
    // counts a step whose statements were not committed. A file already at or beyond the list's
    // length runs no step.
    for (int version = schemaVersion(); version < steps.size(); ++version) {
        if (!m_db.transaction())
            throw std::runtime_error("cannot start the schema migration");
        for (const QString& statement : steps.at(version))
            execOrThrow(statement);
        // The version number is formatted into the statement text; it comes from the loop counter,
        // not from input.
        execOrThrow(QStringLiteral("PRAGMA user_version = %1").arg(version + 1));
        if (!m_db.commit())
            throw std::runtime_error("cannot save the schema migration");
    }
}

void Database::execOrThrow(const QString& sql) {
    QSqlQuery query(m_db);
    if (!query.exec(sql))
        throw std::runtime_error((sql + QStringLiteral(": ") + query.lastError().text()).toStdString());
}
