/*
 * Builds the administrator's dashboard on the shared scrolling card column. It shows four figure
 * cards that each open the meetings route, and below them a "Recent Meetings" section whose "View
 * All" opens the same route. The cards are refilled whenever the controller's adminMetrics
 * changes, and the section's rows are rebuilt whenever adminRecentMeetings changes. Both are also
 * drawn once at construction, so the view is filled before any change arrives.
 */
#include "admin_dashboard_view.h"

#include "controllers/dashboard_controller.h"
#include "dashboard_palette.h"
#include "dashboard_route_opener.h"
#include "dashboard_text.h"
#include "kpi_card.h"
#include "meeting_summary_row.h"
#include "routes/routes.h"
#include "section_card.h"

namespace {

// The regular card width handed to DashboardView; narrow mode replaces it with a width derived
// from the window.
constexpr int kCardWidth = 260;

}  // namespace

// The base is built first, so addCard can already place cards in its content. The members are
// initialised in their declaration order, which is also the order the cards appear in the flow.
AdminDashboardView::AdminDashboardView(QWidget* parent)
    : DashboardView(kCardWidth, parent),
      _meetings(addCard(QStringLiteral("totalMeetingsCard"), QStringLiteral("Total Meetings"),
                        LineIcon::Shape::Calendar, DashboardPalette::navy, Routes::meetings)),
      _openMeetings(addCard(QStringLiteral("openMeetingsCard"), QStringLiteral("Open Meetings"),
                            LineIcon::Shape::Clock, DashboardPalette::green, Routes::meetings)),
      _attendees(addCard(QStringLiteral("totalAttendeesCard"), QStringLiteral("Total Attendees"),
                         LineIcon::Shape::People, DashboardPalette::skyBlue, Routes::meetings)),
      _clerks(addCard(QStringLiteral("activeClerksCard"), QStringLiteral("Active Clerks"),
                      LineIcon::Shape::Shield, DashboardPalette::violet, Routes::meetings)),
      _recentMeetings(new SectionCard(QStringLiteral("Recent Meetings"), QStringLiteral("View All"),
                                      QStringLiteral("No meetings found"),
                                      [] { DashboardRouteOpener::open(Routes::meetings); })) {
    setObjectName(QStringLiteral("adminDashboardView"));
    _recentMeetings->setObjectName(QStringLiteral("recentMeetingsSection"));
    // Placed under the cards, ahead of the column's trailing stretch.
    addSection(_recentMeetings);

    DashboardController& dashboard = controller();
    connect(&dashboard.adminMetrics, &ObservableBase::changed, this, &AdminDashboardView::renderMetrics);
    connect(&dashboard.adminRecentMeetings, &ObservableBase::changed, this,
            &AdminDashboardView::renderRecentMeetings);
    renderMetrics();
    renderRecentMeetings();
}

void AdminDashboardView::renderMetrics() {
    const QJsonObject& metrics = controller().adminMetrics();
    // Read once because it feeds both the Total Meetings subtitle and the Open Meetings value.
    // With {"open_meetings": 3} and no closed count, the subtitle reads "3 Open • 0 Closed".
    const QString open = DashboardText::figure(metrics, QStringLiteral("open_meetings"));
    _meetings->setValue(DashboardText::figure(metrics, QStringLiteral("total_meetings")));
    _meetings->setSubtitle(QStringLiteral("%1 Open • %2 Closed")
                               .arg(open, DashboardText::figure(metrics, QStringLiteral("closed_meetings"))));
    _openMeetings->setValue(open);
    _openMeetings->setSubtitle(QStringLiteral("Ready for attendance"));
    _attendees->setValue(DashboardText::figure(metrics, QStringLiteral("total_attendees")));
    _attendees->setSubtitle(QStringLiteral("Recorded across sessions"));
    _clerks->setValue(DashboardText::figure(metrics, QStringLiteral("active_clerks")));
    _clerks->setSubtitle(QStringLiteral("Ready to record"));
}

void AdminDashboardView::renderRecentMeetings() {
    QList<QWidget*> rows;
    // Each change builds new row widgets for every meeting and hands the whole list to the
    // section, rather than updating existing rows.
    for (const QJsonObject& meeting : controller().adminRecentMeetings()) {
        rows.append(new MeetingSummaryRow(meeting));
    }
    _recentMeetings->setRows(rows);
}
