/*
 * Splits an encoded query string into name and value pairs, then offers text lookup and a
 * positive-number read that throws a 422 on bad input.
 */
#include "query_params.h"

#include "api_error.h"

#include <QJsonObject>
#include <QList>
#include <QUrl>

namespace {

QString decode(QByteArray part) {
    // Plus signs become blanks before percent-decoding, so a literal plus sent as %2B still comes
    // out as "+".
    part.replace('+', ' ');
    return QUrl::fromPercentEncoding(part);
}

}  // namespace

QueryParams QueryParams::parse(const QByteArray& encodedQuery) {
    QueryParams params;
    const QList<QByteArray> pairs = encodedQuery.split('&');
    // Empty segments from "&&" or a trailing "&" are skipped. A repeated name keeps its last
    // value, because insert overwrites.
    for (const QByteArray& pair : pairs) {
        if (pair.isEmpty())
            continue;
        const qsizetype eq = pair.indexOf('=');
        const QString name = decode(eq < 0 ? pair : pair.left(eq));
        const QString value = eq < 0 ? QString() : decode(pair.mid(eq + 1));
        params.m_values.insert(name, value);
    }
    return params;
}

QString QueryParams::text(const QString& name) const {
    return m_values.value(name);
}

int QueryParams::positiveInt(const QString& name, int fallback) const {
    const QString raw = text(name).trimmed();
    if (raw.isEmpty())
        return fallback;
    bool ok = false;
    // toInt fails on non-digits, on decimals such as "2.5", and on values beyond int range. Those
    // failures, plus 0 and negatives, get a 422 naming the parameter.
    const int value = raw.toInt(&ok);
    if (!ok || value < 1) {
        const QString message = name + QStringLiteral(" must be a whole number of at least 1");
        throw ApiError::unprocessable(message, QJsonObject{{name, message}});
    }
    return value;
}
