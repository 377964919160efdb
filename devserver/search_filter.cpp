/*
 * Builds one parameterised LIKE condition from free search text. Each word becomes a group of the
 * columns joined with OR, and the groups are joined with AND. Each column of each word gets its
 * own bound pattern, so "mary 0712" over two columns gives "(a LIKE ? OR b LIKE ?) AND (a LIKE ?
 * OR b LIKE ?)" with four bindings.
 */
#include "search_filter.h"

#include <QRegularExpression>

namespace {

// LIKE treats % and _ as wildcards; a search for "50%" must find the literal text.
QString likePattern(QString word) {
    // The backslash is doubled first; otherwise the backslashes added before % and _ would be
    // doubled again.
    word.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    word.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    word.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return QLatin1Char('%') + word + QLatin1Char('%');
}

}  // namespace

SearchFilter::SearchFilter(const QStringList& columns, const QString& text) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    // Blank or all-whitespace text yields no words, so m_sql stays empty and no bindings are
    // added.
    const QStringList words = text.trimmed().split(blanks, Qt::SkipEmptyParts);
    QStringList perWord;
    for (const QString& word : words) {
        QStringList alternatives;
        for (const QString& column : columns) {
            // COALESCE makes a NULL column compare as empty text, so it simply fails to match
            // instead of making the whole OR group NULL.
            alternatives.append(QStringLiteral("COALESCE(%1, '') LIKE ? ESCAPE '\\'").arg(column));
            m_bindings.append(likePattern(word));
        }
        perWord.append(QLatin1Char('(') + alternatives.join(QStringLiteral(" OR ")) + QLatin1Char(')'));
    }
    m_sql = perWord.join(QStringLiteral(" AND "));
}
