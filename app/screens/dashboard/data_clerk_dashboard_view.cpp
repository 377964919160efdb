/*
 * Builds the data clerk's dashboard on DashboardView from three figure cards added through addCard
 * and one SectionCard added through addSection, all filled from the shared DashboardController.
 * The constructor subscribes to the controller's clerkMetrics and assignedMeetingsList observables
 * and then renders both once. The view therefore shows the data the controller already holds and
 * re-renders whenever either observable reports a change. Each render replaces whole card values
 * or the whole row list rather than patching them.
 */
#include "data_clerk_dashboard_view.h"

#include "assigned_meeting_row.h"
#include "controllers/dashboard_controller.h"
#include "dashboard_palette.h"
#include "dashboard_route_opener.h"
#include "dashboard_text.h"
#include "kpi_card.h"
#include "routes/routes.h"
#include "section_card.h"

namespace {

// Passed to the DashboardView base as the width of this dashboard's figure cards.
constexpr int kCardWidth = 280;

}  // namespace

DataClerkDashboardView::DataClerkDashboardView(QWidget* parent)
    : DashboardView(kCardWidth, parent),
      _assigned(addCard(QStringLiteral("assignedMeetingsCard"), QStringLiteral("Assigned Meetings"),
                        LineIcon::Shape::Calendar, DashboardPalette::navy, Routes::meetings)),
      _openMeetings(addCard(QStringLiteral("openMeetingsCard"), QStringLiteral("Open Meetings"),
                            LineIcon::Shape::Clock, DashboardPalette::green, Routes::meetings)),
      _recorded(addCard(QStringLiteral("recordedAttendeesCard"), QStringLiteral("My Recorded Attendees"),
                        LineIcon::Shape::Vote, DashboardPalette::violet, Routes::meetings)),
      _assignedMeetings(new SectionCard(QStringLiteral("Your Assigned Meetings"), QStringLiteral("View All"),
                                        QStringLiteral("You have not been assigned to any meetings yet."),
                                        [] { DashboardRouteOpener::open(Routes::meetings); })) {
    setObjectName(QStringLiteral("dataClerkDashboardView"));
    _assignedMeetings->setObjectName(QStringLiteral("assignedMeetingsSection"));
    addSection(_assignedMeetings);

    DashboardController& dashboard = controller();
    // The connections are made before the first render below, so a change reported later is not
    // missed. The explicit calls cover data that is already present.
    connect(&dashboard.clerkMetrics, &ObservableBase::changed, this, &DataClerkDashboardView::renderMetrics);
    connect(&dashboard.assignedMeetingsList, &ObservableBase::changed, this,
            &DataClerkDashboardView::renderAssignedMeetings);
    renderMetrics();
    renderAssignedMeetings();
}

void DataClerkDashboardView::renderMetrics() {
    const QJsonObject& metrics = controller().clerkMetrics();
    // The open count is read once and used twice: as the Open Meetings value and inside the
    // Assigned Meetings subtitle. For example, a count of 3 gives "3 Open for registration".
    const QString open = DashboardText::figure(metrics, QStringLiteral("open_assigned_meetings"));
    _assigned->setValue(DashboardText::figure(metrics, QStringLiteral("assigned_meetings")));
    _assigned->setSubtitle(QStringLiteral("%1 Open for registration").arg(open));
    _openMeetings->setValue(open);
    _openMeetings->setSubtitle(QStringLiteral("Ready to take attendance"));
    _recorded->setValue(DashboardText::figure(metrics, QStringLiteral("my_recorded_attendees")));
    _recorded->setSubtitle(QStringLiteral("Attendees you registered"));
}

void DataClerkDashboardView::renderAssignedMeetings() {
    QList<QWidget*> rows;
    // A fresh row is built for each meeting on every change. setRows takes the new rows over and
    // disposes of the old ones, and an empty list shows the section's empty message instead.
    for (const QJsonObject& meeting : controller().assignedMeetingsList()) {
        rows.append(new AssignedMeetingRow(meeting));
    }
    _assignedMeetings->setRows(rows);
}
