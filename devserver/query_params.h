#pragma once

#include <QHash>
#include <QString>

// The parameters of a query string. Accepts both forms clients send: percent-encoded values and
// HTML-form encoding ("+" for a blank, a bare name for an empty value).
class QueryParams {
public:
    static QueryParams parse(const QByteArray& encodedQuery);

    QString text(const QString& name) const;
    bool has(const QString& name) const { return m_values.contains(name); }
    // A whole number >= 1 taken from `name`, `fallback` when absent or empty; throws 422 otherwise.
    int positiveInt(const QString& name, int fallback) const;

private:
    QHash<QString, QString> m_values;
};
