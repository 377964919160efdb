/*
 * Loads the dashboard of the signed-in user's role and checks the shape of what the backend sent
 * before storing it. fetchDashboardData picks one of three loaders by role and awaits it. Each
 * loader awaits its ApiService call and stops if the controller was deleted meanwhile. It then
 * takes the answer's data through _dataOf, which itself shows a dialog for a failed request.
 * Finally it walks readPayload and readList, setting fields as it goes. A wrong shape comes back
 * as text, which fetchDashboardData shows under payloadErrorTitle; isLoading is true for the whole
 * load.
 */
#include "dashboard_controller.h"

#include <QJsonArray>
#include <QPointer>

#include "controllers/auth_controller.h"
#include "framework/controller_registry.h"
#include "models/json_field_reader.h"
#include "services/api_service.h"
#include "utils/dialog_utils.h"

namespace {

// Only the super administrator's load reads kTopStationsKey, and only the data clerk's reads
// kAssignedMeetingsKey.
const QString kMetricsKey = QStringLiteral("metrics");
const QString kRecentMeetingsKey = QStringLiteral("recent_meetings");
const QString kTopStationsKey = QStringLiteral("top_stations");
const QString kAssignedMeetingsKey = QStringLiteral("assigned_meetings_list");

// One step of reading a payload: the value, or the text of what was wrong with it.
template <typename T>
struct Read {
    T value{};
    std::optional<QString> error;
};

// A payload that is not an object fails with its kind as named by JsonFieldReader::kindName, and
// the value is left as an empty object.
Read<QJsonObject> readData(const QJsonValue& data) {
    if (!data.isObject()) {
        return {{},
                QStringLiteral("Invalid dashboard data: expected an object but received %1.")
                    .arg(JsonFieldReader::kindName(data))};
    }
    return {data.toObject(), std::nullopt};
}

// Missing or null metrics count as none at all, so every figure shows its default.
Read<QJsonObject> readMetrics(const QJsonObject& data) {
    const QJsonValue metrics = data.value(kMetricsKey);
    if (metrics.isUndefined() || metrics.isNull()) {
        // Empty object and no error: the metrics field is set to {} and views fall back to their
        // defaults.
        return {};
    }
    if (!metrics.isObject()) {
        return {{},
                QStringLiteral("Invalid dashboard metrics: expected an object but received %1.")
                    .arg(JsonFieldReader::kindName(metrics))};
    }
    return {metrics.toObject(), std::nullopt};
}

// The "data" object of an answer and its "metrics": what every role's dashboard starts from.
struct Payload {
    QJsonObject data;
    QJsonObject metrics;
};

// Runs both reads in order; the first error stops the chain and is passed on with an empty
// payload, so the caller sets no field.
Read<Payload> readPayload(const QJsonValue& payload) {
    const Read<QJsonObject> data = readData(payload);
    if (data.error) {
        return {{}, data.error};
    }
    const Read<QJsonObject> metrics = readMetrics(data.value);
    if (metrics.error) {
        return {{}, metrics.error};
    }
    return {{data.value, metrics.value}, std::nullopt};
}

// A missing or null list counts as empty; every item must be an object.
Read<QList<QJsonObject>> readList(const QJsonObject& data, const QString& key) {
    const QJsonValue list = data.value(key);
    if (list.isUndefined() || list.isNull()) {
        // Empty list and no error, so the list field is assigned no items.
        return {};
    }
    if (!list.isArray()) {
        return {{},
                QStringLiteral("Invalid dashboard list \"%1\": expected a list but received %2.")
                    .arg(key, JsonFieldReader::kindName(list))};
    }
    QList<QJsonObject> items;
    // One item that is not an object rejects the whole list: for [{...}, 3] the loop fails at the
    // second item and no items are returned.
    for (const QJsonValue& item : list.toArray()) {
        if (!item.isObject()) {
            return {
                {},
                QStringLiteral("Invalid item in dashboard list \"%1\": expected an object but received %2.")
                    .arg(key, JsonFieldReader::kindName(item))};
        }
        items.append(item.toObject());
    }
    return {items, std::nullopt};
}

}  // namespace

QCoro::Task<> DashboardController::fetchDashboardData() {
    // Taken before any co_await, so that a deletion while suspended shows up as a null pointer
    // afterwards.
    QPointer<DashboardController> self(this);
    isLoading.set(true);

    const std::optional<UserModel> user = ControllerRegistry::instance().find<AuthController>().currentUser();
    // No user gives an empty role, which matches neither name and so falls to the super
    // administrator's load.
    const QString role = user ? user->role : QString();

    std::optional<QString> error;
    if (role == QLatin1String("admin")) {
        error = co_await _fetchAdminDashboard();
    } else if (role == QLatin1String("data_clerk")) {
        error = co_await _fetchDataClerkDashboard();
    } else {
        error = co_await _fetchSuperAdminDashboard();
    }
    // The page that owned this controller went away during the load; nobody is left to tell.
    if (!self) {
        co_return;
    }
    // Only shape errors arrive here; a failed request was already shown by _dataOf, so each load
    // shows at most one dialog.
    if (error) {
        DialogUtils::showErrorDialog(*error, payloadErrorTitle);
    }
    // Reached after a success and after either kind of failure, but not when the controller was
    // deleted mid-load.
    isLoading.set(false);
}

QCoro::Task<std::optional<QString>> DashboardController::_fetchSuperAdminDashboard() {
    QPointer<DashboardController> self(this);
    const ApiResponse response = co_await ApiService::getSuperAdminDashboardMetrics();
    // No error is reported for a deleted controller; fetchDashboardData sees the same null pointer
    // and stops without a dialog.
    if (!self) {
        co_return std::nullopt;
    }
    const std::optional<QJsonValue> payload = _dataOf(response);
    // _dataOf has already shown the failure, so returning no error here avoids a second dialog.
    if (!payload) {
        co_return std::nullopt;
    }
    const Read<Payload> read = readPayload(*payload);
    if (read.error) {
        co_return read.error;
    }
    // Fields are set one by one, so those before a malformed part keep their new values.
    superAdminMetrics.set(read.value.metrics);
    const Read<QList<QJsonObject>> recent = readList(read.value.data, kRecentMeetingsKey);
    if (recent.error) {
        co_return recent.error;
    }
    superAdminRecentMeetings.assign(recent.value);
    const Read<QList<QJsonObject>> stations = readList(read.value.data, kTopStationsKey);
    if (stations.error) {
        co_return stations.error;
    }
    topStations.assign(stations.value);
    co_return std::nullopt;
}

// Same steps as the super administrator's load, with only the recent meetings list.
QCoro::Task<std::optional<QString>> DashboardController::_fetchAdminDashboard() {
    QPointer<DashboardController> self(this);
    const ApiResponse response = co_await ApiService::getAdminDashboardMetrics();
    if (!self) {
        co_return std::nullopt;
    }
    const std::optional<QJsonValue> payload = _dataOf(response);
    if (!payload) {
        co_return std::nullopt;
    }
    const Read<Payload> read = readPayload(*payload);
    if (read.error) {
        co_return read.error;
    }
    adminMetrics.set(read.value.metrics);
    const Read<QList<QJsonObject>> recent = readList(read.value.data, kRecentMeetingsKey);
    if (recent.error) {
        co_return recent.error;
    }
    adminRecentMeetings.assign(recent.value);
    co_return std::nullopt;
}

// Same steps again, reading the assigned meetings list instead of recent meetings.
QCoro::Task<std::optional<QString>> DashboardController::_fetchDataClerkDashboard() {
    QPointer<DashboardController> self(this);
    const ApiResponse response = co_await ApiService::getDataClerkDashboardMetrics();
    if (!self) {
        co_return std::nullopt;
    }
    const std::optional<QJsonValue> payload = _dataOf(response);
    if (!payload) {
        co_return std::nullopt;
    }
    const Read<Payload> read = readPayload(*payload);
    if (read.error) {
        co_return read.error;
    }
    clerkMetrics.set(read.value.metrics);
    const Read<QList<QJsonObject>> assigned = readList(read.value.data, kAssignedMeetingsKey);
    if (assigned.error) {
        co_return assigned.error;
    }
    assignedMeetingsList.assign(assigned.value);
    co_return std::nullopt;
}

std::optional<QJsonValue> DashboardController::_dataOf(const ApiResponse& response) {
    // A successful answer whose data is missing or null still counts as a failure and shows
    // response.message under loadFailedTitle.
    if (response.success && !response.data.isUndefined() && !response.data.isNull()) {
        return response.data;
    }
    DialogUtils::showErrorDialog(response.message, loadFailedTitle);
    return std::nullopt;
}
