#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

class Database;
class QSqlQuery;

// The JSON form of each record, read from rows selected with the matching column list below.
class RecordJson {
public:
    static const QString kUserSelect;
    static const QString kMeetingSelect;
    static const QString kAttendeeSelect;
    static const QString kStationSelect;

    static QJsonObject user(const QSqlQuery& row);
    static QJsonObject meeting(const QSqlQuery& row, const QJsonArray& assignedClerks);
    static QJsonObject attendee(const QSqlQuery& row);
    static QJsonObject station(const QSqlQuery& row);

    static QJsonArray assignedClerks(Database& db, qint64 meetingId);
    // The user with `id`, or an empty object when there is none.
    static QJsonObject userById(Database& db, qint64 id);
    static QJsonObject meetingById(Database& db, qint64 id);
};
