#pragma once

#include <QJsonObject>
#include <QWidget>

class ElidedLabel;
class QLabel;

// One item of "Top Polling Stations": its rank in a round badge, the name, the station code and the
// number of attendees. Not tappable.
class StationSummaryRow : public QWidget {
    Q_OBJECT
public:
    // `rank` counts from 1 in the order the stations were received.
    StationSummaryRow(const QJsonObject& station, int rank, QWidget* parent = nullptr);

    QString rankText() const;
    QString title() const;
    QString codeText() const;
    QString countText() const;

private:
    QLabel* _rank;
    ElidedLabel* _title;
    QLabel* _code;
    QLabel* _count;
};
