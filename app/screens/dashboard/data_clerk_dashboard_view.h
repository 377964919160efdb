#pragma once

#include "dashboard_view.h"

class KpiCard;
class SectionCard;

// The data clerk's dashboard: assigned meetings, open meetings and the attendees the clerk recorded, then
// one full-width "Your Assigned Meetings" list with a "Record" or "View" button per meeting.
class DataClerkDashboardView : public DashboardView {
    Q_OBJECT
public:
    explicit DataClerkDashboardView(QWidget* parent = nullptr);

private:
    void renderMetrics();
    void renderAssignedMeetings();

    KpiCard* _assigned;
    KpiCard* _openMeetings;
    KpiCard* _recorded;
    SectionCard* _assignedMeetings;
};
