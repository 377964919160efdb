/*
 * Builds one row of an assigned meeting: an icon badge, an elided title, a wrapping sub-line with
 * the venue and attendee counts, and an action button, all in one grid. Whether "status" is
 * exactly "open" decides the badge's shape and colour and the button's label, icon and colours.
 * The button opens the meeting's details through its id. The badge and texts stay in grid row 0,
 * while the button moves between column 2 of that row and below the texts, depending on the width.
 */
#include "assigned_meeting_row.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "dashboard_palette.h"
#include "dashboard_route_opener.h"
#include "dashboard_row_style.h"
#include "dashboard_text.h"
#include "elided_label.h"
#include "icon_badge.h"

namespace {

constexpr int kBadgeSize = 40;
constexpr int kButtonIconSize = 16;

// A missing venue shows "No venue" and missing counts show "0". For example, {"venue":"Hall
// A","total_meeting_attendees":40} gives "Hall A • Total attendees: 40 (You recorded: 0)".
QString subtitleOf(const QJsonObject& meeting) {
    return QStringLiteral("%1 • Total attendees: %2 (You recorded: %3)")
        .arg(DashboardText::text(meeting, QStringLiteral("venue"), QStringLiteral("No venue")),
             DashboardText::figure(meeting, QStringLiteral("total_meeting_attendees")),
             DashboardText::figure(meeting, QStringLiteral("my_recorded_attendees")));
}

}  // namespace

// _open is declared first, so it is set before the badge and button initialisers read it.
AssignedMeetingRow::AssignedMeetingRow(const QJsonObject& meeting, QWidget* parent)
    : QWidget(parent),
      _open(meeting.value(QStringLiteral("status")).toString() == QLatin1String("open")),
      _badge(new IconBadge(_open ? LineIcon::Shape::Clock : LineIcon::Shape::Lock,
                           _open ? DashboardPalette::green : DashboardPalette::slate, kBadgeSize,
                           IconBadge::Form::Disc, this)),
      _title(new ElidedLabel(
          DashboardText::text(meeting, QStringLiteral("title"), QStringLiteral("Untitled Meeting")), this)),
      _subtitle(new QLabel(subtitleOf(meeting), this)),
      _action(new QPushButton(_open ? QStringLiteral("Record") : QStringLiteral("View"), this)),
      _grid(new QGridLayout(this)) {
    setObjectName(QStringLiteral("assignedMeetingRow"));

    _badge->setObjectName(QStringLiteral("rowBadge"));
    DashboardRowStyle::applyTexts(_title, _subtitle);

    // An open meeting gets white on navy; any other status gets the text colour on the light
    // button tone.
    const QColor foreground = _open ? Qt::white : DashboardPalette::text;
    const QColor background = _open ? DashboardPalette::navy : DashboardPalette::lightButton;
    _action->setObjectName(QStringLiteral("rowAction"));
    _action->setCursor(Qt::PointingHandCursor);
    _action->setIcon(
        LineIcon::icon(_open ? LineIcon::Shape::Vote : LineIcon::Shape::Eye, foreground, kButtonIconSize));
    // On hover the background takes a slightly darker shade of itself (factor 110).
    _action->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: %2; border: none;"
                                          " border-radius: 8px; padding: 6px 12px; font-weight: 600; }"
                                          "QPushButton:hover { background: %3; }")
                               .arg(foreground.name(), background.name(), background.darker(110).name()));
    // Only the id is captured, not the whole meeting. A missing or null id is rejected later by
    // openMeeting.
    const QJsonValue id = meeting.value(QStringLiteral("id"));
    connect(_action, &QPushButton::clicked, this, [id] { DashboardRouteOpener::openMeeting(id); });

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(_title);
    texts->addWidget(_subtitle);
    _grid->setContentsMargins(8, 10, 8, 10);
    _grid->setHorizontalSpacing(12);
    _grid->setVerticalSpacing(8);
    // Column 1, the texts, takes all spare width, so the badge and the button keep their natural
    // sizes.
    _grid->setColumnStretch(1, 1);
    _grid->addWidget(_badge, 0, 0, Qt::AlignVCenter);
    _grid->addLayout(texts, 0, 1);
    // _stacked starts false, so the first placement is beside the texts; resizeEvent corrects this
    // once a real width is known.
    placeAction();
}

void AssignedMeetingRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // For example, a width of 400 stacks the button and a width of 420 does not. The grid is only
    // rearranged when the state flips.
    const bool stacked = width() < stackedBelowWidth;
    if (stacked != _stacked) {
        _stacked = stacked;
        placeAction();
    }
}

void AssignedMeetingRow::placeAction() {
    // Removed first so that the button never occupies two cells at once.
    _grid->removeWidget(_action);
    if (_stacked) {
        _grid->addWidget(_action, 1, 1, Qt::AlignLeft);
    } else {
        _grid->addWidget(_action, 0, 2, Qt::AlignVCenter);
    }
}

QString AssignedMeetingRow::title() const {
    return _title->text();
}

QString AssignedMeetingRow::subtitle() const {
    return _subtitle->text();
}
