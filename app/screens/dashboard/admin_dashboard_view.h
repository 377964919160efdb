#pragma once

#include "dashboard_view.h"

class KpiCard;
class SectionCard;

// The administrator's dashboard: meetings, open meetings, attendees and active clerks, then one
// full-width "Recent Meetings" list.
class AdminDashboardView : public DashboardView {
    Q_OBJECT
public:
    explicit AdminDashboardView(QWidget* parent = nullptr);

private:
    void renderMetrics();
    void renderRecentMeetings();

    KpiCard* _meetings;
    KpiCard* _openMeetings;
    KpiCard* _attendees;
    KpiCard* _clerks;
    SectionCard* _recentMeetings;
};
