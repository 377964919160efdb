/*
 * Builds the super admin dashboard on DashboardView from four figure cards and a container holding
 * two SectionCards, Recent Meetings and Top Polling Stations. The constructor connects three
 * controller observables to their render methods and renders each once. An event filter on the
 * container flips its box layout between stacked and side by side when the container's width
 * crosses sideBySideMinWidthExclusive. narrowModeChanged shortens the stations button text.
 */
#include "super_admin_dashboard_view.h"

#include <QBoxLayout>
#include <QEvent>

#include "controllers/dashboard_controller.h"
#include "dashboard_palette.h"
#include "dashboard_route_opener.h"
#include "dashboard_text.h"
#include "kpi_card.h"
#include "meeting_summary_row.h"
#include "routes/routes.h"
#include "section_card.h"
#include "station_summary_row.h"

namespace {

constexpr int kCardWidth = 260;
// Spacing between the two lists in either direction.
constexpr int kListSpacing = 16;
// The stretch factors give a 6 to 4 split of the width when the lists sit side by side.
constexpr int kMeetingsShare = 6;
constexpr int kStationsShare = 4;

const QString kRegularStationsAction = QStringLiteral("View Stations");
const QString kNarrowStationsAction = QStringLiteral("View");

}  // namespace

SuperAdminDashboardView::SuperAdminDashboardView(QWidget* parent)
    : DashboardView(kCardWidth, parent),
      _meetings(addCard(QStringLiteral("totalMeetingsCard"), QStringLiteral("Total Meetings"),
                        LineIcon::Shape::Calendar, DashboardPalette::navy, Routes::meetings)),
      _attendees(addCard(QStringLiteral("totalAttendeesCard"), QStringLiteral("Total Attendees"),
                         LineIcon::Shape::People, DashboardPalette::green, Routes::meetings)),
      _stations(addCard(QStringLiteral("pollingStationsCard"), QStringLiteral("Polling Stations"),
                        LineIcon::Shape::Pin, DashboardPalette::amber, Routes::pollingStations)),
      _users(addCard(QStringLiteral("systemUsersCard"), QStringLiteral("System Users"),
                     LineIcon::Shape::Shield, DashboardPalette::violet, Routes::users)),
      _lists(new QWidget),
      _listsLayout(new QBoxLayout(QBoxLayout::TopToBottom, _lists)),
      _recentMeetings(new SectionCard(QStringLiteral("Recent Meetings"), QStringLiteral("View All"),
                                      QStringLiteral("No meetings found"),
                                      [] { DashboardRouteOpener::open(Routes::meetings); })),
      _topStations(new SectionCard(QStringLiteral("Top Polling Stations"), kRegularStationsAction,
                                   QStringLiteral("No station attendance recorded yet"),
                                   [] { DashboardRouteOpener::open(Routes::pollingStations); })) {
    setObjectName(QStringLiteral("superAdminDashboardView"));
    _recentMeetings->setObjectName(QStringLiteral("recentMeetingsSection"));
    _topStations->setObjectName(QStringLiteral("topStationsSection"));
    // The two lists share the width by their parts alone, whatever their contents would prefer.
    for (SectionCard* section : {_recentMeetings, _topStations}) {
        // Without Ignored, a long title or row would widen its card and disturb the 6 to 4 split.
        section->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }
    _lists->setObjectName(QStringLiteral("superAdminLists"));
    _listsLayout->setContentsMargins(0, 0, 0, 0);
    _listsLayout->setSpacing(kListSpacing);
    _listsLayout->addWidget(_recentMeetings);
    _listsLayout->addWidget(_topStations);
    // The filter watches the container's own resizes, so the direction follows the width the lists
    // actually get.
    _lists->installEventFilter(this);
    addSection(_lists);

    DashboardController& dashboard = controller();
    connect(&dashboard.superAdminMetrics, &ObservableBase::changed, this,
            &SuperAdminDashboardView::renderMetrics);
    connect(&dashboard.superAdminRecentMeetings, &ObservableBase::changed, this,
            &SuperAdminDashboardView::renderRecentMeetings);
    connect(&dashboard.topStations, &ObservableBase::changed, this,
            &SuperAdminDashboardView::renderTopStations);
    // These renders fill the cards and lists with the data the controller already holds, and later
    // changes arrive through the connections above.
    renderMetrics();
    renderRecentMeetings();
    renderTopStations();
}

void SuperAdminDashboardView::renderMetrics() {
    const QJsonObject& metrics = controller().superAdminMetrics();
    _meetings->setValue(DashboardText::figure(metrics, QStringLiteral("total_meetings")));
    // For example, 5 open and 2 closed give "5 Open • 2 Closed".
    _meetings->setSubtitle(QStringLiteral("%1 Open • %2 Closed")
                               .arg(DashboardText::figure(metrics, QStringLiteral("open_meetings")),
                                    DashboardText::figure(metrics, QStringLiteral("closed_meetings"))));
    _attendees->setValue(DashboardText::figure(metrics, QStringLiteral("total_attendees")));
    _attendees->setSubtitle(QStringLiteral("Registered across meetings"));
    _stations->setValue(DashboardText::figure(metrics, QStringLiteral("total_stations")));
    _stations->setSubtitle(QStringLiteral("Configured stations"));
    _users->setValue(DashboardText::figure(metrics, QStringLiteral("total_users")));
    _users->setSubtitle(QStringLiteral("%1 Data Clerks active")
                            .arg(DashboardText::figure(metrics, QStringLiteral("total_clerks"))));
}

void SuperAdminDashboardView::renderRecentMeetings() {
    QList<QWidget*> rows;
    for (const QJsonObject& meeting : controller().superAdminRecentMeetings()) {
        rows.append(new MeetingSummaryRow(meeting));
    }
    _recentMeetings->setRows(rows);
}

void SuperAdminDashboardView::renderTopStations() {
    QList<QWidget*> rows;
    // Ranks count from 1 in the controller's order, because the pre-increment gives 1 to the first
    // station.
    int rank = 0;
    for (const QJsonObject& station : controller().topStations()) {
        rows.append(new StationSummaryRow(station, ++rank));
    }
    _topStations->setRows(rows);
}

void SuperAdminDashboardView::narrowModeChanged() {
    // Swaps the stations button between "View Stations" and "View" according to isNarrow().
    _topStations->setActionText(isNarrow() ? kNarrowStationsAction : kRegularStationsAction);
}

bool SuperAdminDashboardView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _lists && event->type() == QEvent::Resize) {
        arrangeLists();
    }
    // The event is never consumed and always continues to the base filter.
    return DashboardView::eventFilter(watched, event);
}

void SuperAdminDashboardView::arrangeLists() {
    // The comparison is strict, so a width exactly equal to sideBySideMinWidthExclusive stays
    // stacked.
    const bool sideBySide = _lists->width() > sideBySideMinWidthExclusive;
    // Only a crossing of the threshold changes the layout, so resizes within one arrangement do
    // nothing.
    if (sideBySide == _sideBySide) {
        return;
    }
    _sideBySide = sideBySide;
    _listsLayout->setDirection(sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // When stacked, both factors are 0 and neither card is favoured. Side by side at 1016 pixels,
    // for example, the 16 pixels of spacing leave 1000, split into about 600 and 400.
    _listsLayout->setStretchFactor(_recentMeetings, sideBySide ? kMeetingsShare : 0);
    _listsLayout->setStretchFactor(_topStations, sideBySide ? kStationsShare : 0);
}
