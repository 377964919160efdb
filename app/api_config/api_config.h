#pragma once

#include <QString>
#include <variant>

// Where the backend is and the paths that contain an id. The base URL is a deployment setting: a
// compiled-in default, overridden by `base_url` in section [backend] of "rollvane.ini" in the data folder
// beside the program.
class ApiConfig {
public:
    static inline const QString defaultBaseUrl = QStringLiteral("http://127.0.0.1:8080");

    // The settings file that start-up reads: <program folder>/data/rollvane.ini.
    static QString settingsFilePath();
    // The configuration in `iniPath`; the default when the file or its `base_url` is missing or blank.
    // A refused or unreadable setting gives the one-line start-up error instead.
    static std::variant<ApiConfig, QString> load(const QString& iniPath);
    // Accepts an http(s) origin with a host. Plain http is refused unless the host is loopback, because
    // the bearer token must never cross a network in the clear.
    static std::variant<ApiConfig, QString> fromBaseUrl(const QString& baseUrl);

    // The configuration of this run: the default until start-up (or a test) installs another.
    static const ApiConfig& current();
    static void install(const ApiConfig& config);

    // Scheme, host and port without a trailing slash, e.g. "http://127.0.0.1:8080".
    const QString& baseUrl() const { return _baseUrl; }

    // Paths with an id: numbers in decimal, text ids as they are (percent-encoded as a path segment, so a
    // text id can never reach another path).
    static QString meetingDetails(qint64 id);
    static QString meetingDetails(const QString& id);
    static QString closeMeeting(qint64 id);
    static QString assignMeetingClerks(qint64 id);
    static QString meetingAttendees(qint64 id);
    static QString attendeeDetails(qint64 id);
    static QString toggleAttendeeAttendance(qint64 id);

private:
    // `source` names where the setting came from in the error text, e.g. " in /path/rollvane.ini".
    static std::variant<ApiConfig, QString> checked(const QString& baseUrl, const QString& source);
    explicit ApiConfig(QString baseUrl) : _baseUrl(std::move(baseUrl)) {}

    QString _baseUrl;
};
