#pragma once

#include <QDate>
#include <QString>

class Database;

// Fills an empty database with demonstration data. "demo": four accounts, a dozen polling stations
// and eight meetings with attendees and clerk assignments. "large": the same plus thousands of
// stations, sixty meetings and one open meeting with 20,000 attendees, for performance work.
class Seeder {
public:
    Seeder(Database& db, QDate today, QString now);

    // Returns false (and changes nothing) when the database already holds accounts.
    bool seed(const QString& kind, const QString& password);

private:
    qint64 addUser(const QString& username, const QString& first, const QString& last, const QString& role,
                   const QString& phone, bool mfa, bool mfaEmail, const QString& passwordHash);
    void addStations();
    void addDemoMeetings(qint64 superAdmin, qint64 admin, qint64 clerk, qint64 clerk2);
    void addLargeData(qint64 admin, qint64 clerk);
    qint64 addMeeting(const QString& title, const QString& venue, const QString& description,
                      int daysFromToday, bool closed, qint64 createdBy);
    void addAttendees(qint64 meetingId, int count, int attendedPercent, qint64 recorder,
                      qint64 firstStationId, int stationCount);
    void assign(qint64 meetingId, qint64 clerkId);

    Database& m_db;
    QDate m_today;
    QString m_now;
    quint32 m_nameSeed = 42;
};
