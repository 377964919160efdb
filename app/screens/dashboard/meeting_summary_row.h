#pragma once

#include <QJsonObject>

#include "tappable_surface.h"

class ElidedLabel;
class IconBadge;
class QLabel;

// One item of "Recent Meetings": a calendar badge (green when open, slate otherwise), the title, a line
// with the venue and the number of attendees, and a chip with the status in capitals. A tap opens the
// meeting's details.
class MeetingSummaryRow : public TappableSurface {
    Q_OBJECT
public:
    explicit MeetingSummaryRow(const QJsonObject& meeting, QWidget* parent = nullptr);

    QString title() const;
    QString subtitle() const;
    QString statusText() const;
    IconBadge* badge() const { return _badge; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool _open;
    IconBadge* _badge;
    ElidedLabel* _title;
    QLabel* _subtitle;
    QLabel* _status;
};
