#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

// The WHERE part of a list query, assembled from fixed SQL conditions and their bound values.
class SqlConditions {
public:
    void add(const QString& condition, const QVariantList& bindings = {});
    // " WHERE a AND b", or "" when there is no condition.
    QString clause() const;
    const QVariantList& bindings() const { return m_bindings; }

private:
    QStringList m_conditions;
    QVariantList m_bindings;
};
