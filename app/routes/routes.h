/*
 * Route names the navigator maps to pages; the meeting details helpers fill in the ":id" segment
 * of its pattern.
 */
#pragma once

#include <QString>

// The route names of the application; each opens one page.
class Routes {
public:
    static inline const QString login = QStringLiteral("/login");
    static inline const QString dashboard = QStringLiteral("/dashboard");
    static inline const QString meetings = QStringLiteral("/meetings");
    static inline const QString meetingDetailsPattern = QStringLiteral("/meeting-details/:id");
    static inline const QString pollingStations = QStringLiteral("/polling-stations");
    static inline const QString users = QStringLiteral("/users");

    // For example, 42 gives "/meeting-details/42", which matches meetingDetailsPattern.
    static QString meetingDetails(qint64 id) { return QStringLiteral("/meeting-details/%1").arg(id); }
    // The id is appended unchanged, without any escaping.
    static QString meetingDetails(const QString& id) { return QStringLiteral("/meeting-details/") + id; }
};
