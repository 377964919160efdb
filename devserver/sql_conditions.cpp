/*
 * Collects WHERE conditions and their bound values in the order added. The bindings therefore line
 * up with the placeholders in clause().
 */
#include "sql_conditions.h"

void SqlConditions::add(const QString& condition, const QVariantList& bindings) {
    // An empty condition, such as a SearchFilter with no words, adds nothing, and its bindings are
    // dropped too.
    if (condition.isEmpty())
        return;
    // Each condition is wrapped in parentheses so that an OR inside it cannot mix with the AND
    // that joins the conditions.
    m_conditions.append(QLatin1Char('(') + condition + QLatin1Char(')'));
    m_bindings.append(bindings);
}

QString SqlConditions::clause() const {
    return m_conditions.isEmpty() ? QString()
                                  : QStringLiteral(" WHERE ") + m_conditions.join(QStringLiteral(" AND "));
}
