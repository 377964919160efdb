#include "string_formatter.h"

#include <QDateTime>
#include <QLocale>
#include <QStringList>

namespace {

QString capitalizePiece(const QString& piece) {
    if (piece.isEmpty()) {
        return piece;
    }
    // The first character may be a surrogate pair; it is upper-cased whole.
    const qsizetype firstLength = piece.at(0).isHighSurrogate() && piece.size() > 1 ? 2 : 1;
    return piece.left(firstLength).toUpper() + piece.mid(firstLength).toLower();
}

QString capitalizeWord(const QString& word) {
    QStringList pieces = word.split(QLatin1Char('-'));
    for (QString& piece : pieces) {
        piece = capitalizePiece(piece);
    }
    return pieces.join(QLatin1Char('-'));
}

QDateTime readIsoDateTime(const QString& text) {
    return QDateTime::fromString(text, Qt::ISODateWithMs);
}

// The backend writes times without a zone in UTC, sometimes with a blank instead of "T". Texts it cannot
// read in that form (a date alone, a negative offset) are read again as they are.
QDateTime readTimestamp(const QString& text) {
    const bool hasZone = text.endsWith(QLatin1Char('Z')) || text.contains(QLatin1Char('+'));
    QDateTime moment =
        hasZone
            ? readIsoDateTime(text)
            : readIsoDateTime(QString(text).replace(QLatin1Char(' '), QLatin1Char('T')) + QLatin1Char('Z'));
    if (!moment.isValid()) {
        moment = readIsoDateTime(text);
    }
    return moment;
}

}  // namespace

QString StringFormatter::capitalizeWords(const QString& text) {
    // simplified() trims and turns every run of white space (blanks, tabs, line breaks) into one blank.
    const QString simplified = text.simplified();
    if (simplified.isEmpty()) {
        return QString();
    }
    QStringList words = simplified.split(QLatin1Char(' '));
    for (QString& word : words) {
        word = capitalizeWord(word);
    }
    return words.join(QLatin1Char(' '));
}

QString StringFormatter::formatToLocaleString(const QString& text) {
    if (text.trimmed().isEmpty()) {
        return QStringLiteral("N/A");
    }
    const QDateTime moment = readTimestamp(text);
    if (!moment.isValid()) {
        return text;
    }
    // "AP" is Qt's upper-case AM/PM marker; with it, "hh" is the 12-hour clock with a leading zero.
    return QLocale(QLocale::English, QLocale::UnitedStates)
        .toString(moment.toLocalTime(), QStringLiteral("d MMM yyyy, hh:mm AP"));
}
