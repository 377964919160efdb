#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>

// The SQLite file: opened in WAL mode with foreign keys on, its schema created or brought up to
// date at start. Every statement goes through `run` with positional placeholders; values are
// never written into SQL text.
class Database {
public:
    // Throws std::runtime_error when the file cannot be opened or migrated.
    explicit Database(const QString& file);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs one statement; a failing statement throws an internal ApiError.
    QSqlQuery run(const QString& sql, const QVariantList& bindings = {});
    // The first column of the first row, or an invalid QVariant when there is no row.
    QVariant scalar(const QString& sql, const QVariantList& bindings = {});
    qint64 insert(const QString& sql, const QVariantList& bindings = {});

    void begin();
    void commit();
    void rollback();

    QString setting(const QString& key);
    void setSetting(const QString& key, const QString& value);
    bool isEmpty();
    int schemaVersion();

private:
    void migrate();
    void execOrThrow(const QString& sql);

    QString m_connectionName;
    QSqlDatabase m_db;
};
