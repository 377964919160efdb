#pragma once

#include <QJsonObject>
#include <QString>

// How the dashboard prints what the backend sent: values as received, defaults for what is missing.
class DashboardText {
public:
    // The plain text of a figure as received (no separators, no rounding); "0" when missing or null.
    static QString figure(const QJsonObject& source, const QString& key);
    // The text of `key`, or `fallback` when it is missing or null.
    static QString text(const QJsonObject& source, const QString& key, const QString& fallback);
};
