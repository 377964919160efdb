#pragma once

#include "dashboard_view.h"

class KpiCard;
class QBoxLayout;
class SectionCard;

// The super administrator's dashboard: meetings, attendees, stations and users, then "Recent Meetings"
// and "Top Polling Stations", side by side (6 : 4) when more than 850 pixels are available to them and
// one below the other otherwise.
class SuperAdminDashboardView : public DashboardView {
    Q_OBJECT
public:
    static constexpr int sideBySideMinWidthExclusive = 850;

    explicit SuperAdminDashboardView(QWidget* parent = nullptr);

    bool listsSideBySide() const { return _sideBySide; }
    QWidget* listsArea() const { return _lists; }

protected:
    void narrowModeChanged() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void renderMetrics();
    void renderRecentMeetings();
    void renderTopStations();
    void arrangeLists();

    KpiCard* _meetings;
    KpiCard* _attendees;
    KpiCard* _stations;
    KpiCard* _users;
    QWidget* _lists;
    QBoxLayout* _listsLayout;
    SectionCard* _recentMeetings;
    SectionCard* _topStations;
    bool _sideBySide = false;
};
