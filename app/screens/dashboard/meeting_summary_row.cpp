/*
 * Builds one tappable row from a meeting JSON object. The badge colour and the status chip depend
 * on whether the status is "open". The title and the venue line come from DashboardText with
 * fallbacks, and a tap opens the meeting by its id. The row paints nothing at rest and draws a
 * rounded highlight only while it is hovered, pressed or focused.
 */
#include "meeting_summary_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "dashboard_palette.h"
#include "dashboard_route_opener.h"
#include "dashboard_row_style.h"
#include "dashboard_text.h"
#include "elided_label.h"
#include "icon_badge.h"

namespace {

constexpr int kBadgeSize = 40;

// The status is read with "draft" as the fallback value. A meeting falling back to it shows as not
// open, with a "DRAFT" chip.
QString statusOf(const QJsonObject& meeting) {
    return DashboardText::text(meeting, QStringLiteral("status"), QStringLiteral("draft"));
}

}  // namespace

MeetingSummaryRow::MeetingSummaryRow(const QJsonObject& meeting, QWidget* parent)
    : TappableSurface(parent),
      _open(statusOf(meeting) == QLatin1String("open")),
      _badge(new IconBadge(LineIcon::Shape::Calendar,
                           _open ? DashboardPalette::green : DashboardPalette::slate, kBadgeSize,
                           IconBadge::Form::Disc, this)),
      _title(new ElidedLabel(
          DashboardText::text(meeting, QStringLiteral("title"), QStringLiteral("Untitled Meeting")), this)),
      _subtitle(new QLabel(
          QStringLiteral("%1 • %2 attendees")
              .arg(DashboardText::text(meeting, QStringLiteral("venue"), QStringLiteral("No venue")),
                   DashboardText::figure(meeting, QStringLiteral("attendee_count"))),
          this)),
      _status(new QLabel(statusOf(meeting).toUpper(), this)) {
    setObjectName(QStringLiteral("meetingRow"));
    setAccessibleName(_title->text());
    // The id is copied into the lambda as a QJsonValue, so the tap does not need the meeting
    // object. The id is passed as found, and is undefined if the key is absent.
    const QJsonValue id = meeting.value(QStringLiteral("id"));
    connect(this, &TappableSurface::tapped, this, [id] { DashboardRouteOpener::openMeeting(id); });

    _badge->setObjectName(QStringLiteral("rowBadge"));
    DashboardRowStyle::applyTexts(_title, _subtitle);
    _status->setObjectName(QStringLiteral("statusChip"));
    _status->setTextFormat(Qt::PlainText);
    // The text and background colours both follow the open flag. They are inserted into the style
    // sheet as colour names.
    _status->setStyleSheet(
        QStringLiteral("QLabel { color: %1; background: %2; border-radius: 8px;"
                       " padding: 3px 10px; font-size: 11px; font-weight: 700; }")
            .arg(_open ? DashboardPalette::openText.name() : DashboardPalette::otherText.name(),
                 _open ? DashboardPalette::openTint.name() : DashboardPalette::otherTint.name()));
    // The badge is left out of this list because it already ignores the mouse itself.
    for (QWidget* part :
         {static_cast<QWidget*>(_title), static_cast<QWidget*>(_subtitle), static_cast<QWidget*>(_status)}) {
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(_title);
    texts->addWidget(_subtitle);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 10, 8, 10);
    row->setSpacing(12);
    row->addWidget(_badge, 0, Qt::AlignVCenter);
    row->addLayout(texts, 1);
    row->addWidget(_status, 0, Qt::AlignVCenter);
}

QString MeetingSummaryRow::title() const {
    return _title->text();
}

QString MeetingSummaryRow::subtitle() const {
    return _subtitle->text();
}

QString MeetingSummaryRow::statusText() const {
    return _status->text();
}

void MeetingSummaryRow::paintEvent(QPaintEvent*) {
    // At rest nothing is drawn, so the section card's surface shows through.
    if (!isHovered() && !isPressed() && !hasFocus()) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(hasFocus() ? QPen(DashboardPalette::navy, 1) : Qt::NoPen);
    painter.setBrush(isPressed() ? DashboardPalette::otherTint : DashboardPalette::hover);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}
