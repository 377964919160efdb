/*
 * Turns a configured backend base URL into a checked ApiConfig and builds the request paths that
 * carry an id. `load` reads the ini file and falls back to the default when the file or its key is
 * absent. Both `load` and `fromBaseUrl` go through `checked`, which strips trailing slashes and
 * accepts only an http(s) origin, with plain http limited to loopback hosts. One function-local
 * ApiConfig holds the configuration for the run: `current` reads it and `install` overwrites it.
 */
#include "api_config.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHostAddress>
#include <QSettings>
#include <QUrl>

namespace {

// "localhost" is matched by name in any letter case. Any other text must parse as a literal IP
// address, so a host name gives a null address and counts as non-loopback: "::1" is true,
// "example.com" is false.
bool isLoopbackHost(const QString& host) {
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) {
        return true;
    }
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

QString withId(const char* prefix, const QString& id, const char* suffix = "") {
    return QLatin1String(prefix) + id + QLatin1String(suffix);
}

QString decimal(qint64 id) {
    return QString::number(id);
}

ApiConfig& installed() {
    // Built on the first call from the default URL. `std::get` would throw if `checked` refused
    // the default, and the loopback default passes.
    static ApiConfig config = std::get<ApiConfig>(ApiConfig::fromBaseUrl(ApiConfig::defaultBaseUrl));
    return config;
}

}  // namespace

QString ApiConfig::settingsFilePath() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/data/rollvane.ini");
}

std::variant<ApiConfig, QString> ApiConfig::load(const QString& iniPath) {
    if (!QFileInfo::exists(iniPath)) {
        return fromBaseUrl(defaultBaseUrl);
    }
    QSettings settings(iniPath, QSettings::IniFormat);
    // A file that exists but cannot be read stops start-up; it does not silently fall back to the
    // default.
    if (settings.status() != QSettings::NoError) {
        return QStringLiteral("Rollvane cannot start: the settings file %1 could not be read.").arg(iniPath);
    }
    // The value is trimmed first, so a key holding only spaces is treated like a missing key.
    const QString configured = settings.value(QStringLiteral("backend/base_url")).toString().trimmed();
    if (configured.isEmpty()) {
        return fromBaseUrl(defaultBaseUrl);
    }
    return checked(configured, QStringLiteral(" in %1").arg(iniPath));
}

std::variant<ApiConfig, QString> ApiConfig::fromBaseUrl(const QString& baseUrl) {
    return checked(baseUrl, {});
}

std::variant<ApiConfig, QString> ApiConfig::checked(const QString& baseUrl, const QString& source) {
    QString origin = baseUrl.trimmed();
    while (origin.endsWith(QLatin1Char('/'))) {
        origin.chop(1);
    }
    // The error texts quote the caller's `baseUrl` as given, not the trimmed `origin`.
    const QUrl url(origin, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || url.hasQuery() || url.hasFragment() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        return QStringLiteral(
                   "Rollvane cannot start: the backend URL \"%1\"%2 is not a valid http or https address.")
            .arg(baseUrl, source);
    }
    if (scheme == QLatin1String("http") && !isLoopbackHost(url.host())) {
        return QStringLiteral(
                   "Rollvane cannot start: the backend URL \"%1\"%2 uses plain http; use https (plain http "
                   "is "
                   "allowed only for a loopback host such as 127.0.0.1, ::1 or localhost).")
            .arg(baseUrl, source);
    }
    return ApiConfig(origin);
}

const ApiConfig& ApiConfig::current() {
    return installed();
}

void ApiConfig::install(const ApiConfig& config) {
    installed() = config;
}

QString ApiConfig::meetingDetails(qint64 id) {
    return withId("/api/meetings/", decimal(id));
}

QString ApiConfig::meetingDetails(const QString& id) {
    // Percent-encoding turns "a/b" into "a%2Fb", so a text id stays one path segment.
    return withId("/api/meetings/", QString::fromLatin1(QUrl::toPercentEncoding(id)));
}

QString ApiConfig::closeMeeting(qint64 id) {
    return withId("/api/meetings/", decimal(id), "/close");
}

QString ApiConfig::assignMeetingClerks(qint64 id) {
    return withId("/api/meetings/", decimal(id), "/assign-clerks");
}

QString ApiConfig::meetingAttendees(qint64 id) {
    return withId("/api/attendees/meeting/", decimal(id));
}

QString ApiConfig::attendeeDetails(qint64 id) {
    return withId("/api/attendees/", decimal(id));
}

QString ApiConfig::toggleAttendeeAttendance(qint64 id) {
    return withId("/api/attendees/", decimal(id), "/toggle-attendance");
}
