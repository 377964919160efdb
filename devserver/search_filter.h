#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

// A case-insensitive "contains" search over several columns. Every word of the search text must
// appear in at least one of the columns, so "mary 0712" finds Mary with that phone number.
class SearchFilter {
public:
    SearchFilter(const QStringList& columns, const QString& text);

    bool isEmpty() const { return m_sql.isEmpty(); }
    // An SQL condition with positional placeholders ("" when there is nothing to search for).
    const QString& sql() const { return m_sql; }
    const QVariantList& bindings() const { return m_bindings; }

private:
    QString m_sql;
    QVariantList m_bindings;
};
