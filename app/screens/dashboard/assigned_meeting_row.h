#pragma once

#include <QJsonObject>
#include <QWidget>

class ElidedLabel;
class IconBadge;
class QGridLayout;
class QLabel;
class QPushButton;

// One item of "Your Assigned Meetings": a badge (green when open, slate otherwise), the title, a line
// with the venue and the attendee counts, and one button to the meeting's details: "Record" while the
// meeting is open, "View" otherwise. The row itself is not tappable. On a narrow row the button moves below
// the text, so that the text keeps most of the width.
class AssignedMeetingRow : public QWidget {
    Q_OBJECT
public:
    static constexpr int stackedBelowWidth = 420;

    explicit AssignedMeetingRow(const QJsonObject& meeting, QWidget* parent = nullptr);

    QString title() const;
    QString subtitle() const;
    QPushButton* actionButton() const { return _action; }
    IconBadge* badge() const { return _badge; }
    bool isActionStacked() const { return _stacked; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeAction();

    bool _open;
    IconBadge* _badge;
    ElidedLabel* _title;
    QLabel* _subtitle;
    QPushButton* _action;
    QGridLayout* _grid;
    bool _stacked = false;
};
