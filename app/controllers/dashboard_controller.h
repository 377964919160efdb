#pragma once

#include <qcoro/qcorotask.h>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <optional>

#include "framework/controller.h"
#include "framework/observable.h"
#include "framework/observable_list.h"
#include "models/api_response.h"

// The figures and short lists of the dashboard, one set per role, each loaded from that role's endpoint.
// Figures and list items stay as the backend sent them; the views read their keys and apply the defaults.
// A load never clears another role's fields, and a failed load leaves the previous values in place.
class DashboardController : public Controller {
    Q_OBJECT
public:
    static inline const QString loadFailedTitle = QStringLiteral("Failed to Load Dashboard");
    static inline const QString payloadErrorTitle = QStringLiteral("Dashboard Error");

    Observable<bool> isLoading{false};

    Observable<QJsonObject> superAdminMetrics;
    ObservableList<QJsonObject> superAdminRecentMeetings;
    ObservableList<QJsonObject> topStations;

    Observable<QJsonObject> adminMetrics;
    ObservableList<QJsonObject> adminRecentMeetings;

    Observable<QJsonObject> clerkMetrics;
    ObservableList<QJsonObject> assignedMeetingsList;

    // Loads the figures of the signed-in user's role; a user of no known role, and no user at all, gets
    // the super administrator's. Finishes when the load has ended, whatever its outcome.
    QCoro::Task<> fetchDashboardData();

private:
    // Each load answers the text of a payload of the wrong shape, or none. An unsuccessful answer is
    // reported by the load itself and is not an error here.
    QCoro::Task<std::optional<QString>> _fetchSuperAdminDashboard();
    QCoro::Task<std::optional<QString>> _fetchAdminDashboard();
    QCoro::Task<std::optional<QString>> _fetchDataClerkDashboard();

    // The "data" of a successful answer; none (after showing the failure) otherwise.
    static std::optional<QJsonValue> _dataOf(const ApiResponse& response);
};
