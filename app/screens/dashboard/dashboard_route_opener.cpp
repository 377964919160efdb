/*
 * Hands dashboard taps to the platform's Navigator. Nothing happens without a navigator or when
 * the target is already current, and a meeting id is turned into text for the details route.
 */
#include "dashboard_route_opener.h"

#include "framework/navigator.h"
#include "framework/platform.h"
#include "models/json_field_reader.h"
#include "routes/routes.h"

void DashboardRouteOpener::open(const QString& route) {
    Navigator* navigator = Platform::current().navigator;
    if (navigator == nullptr || navigator->currentRoute() == route) {
        return;
    }
    navigator->toNamed(route);
}

void DashboardRouteOpener::openMeeting(const QJsonValue& id) {
    if (id.isUndefined() || id.isNull()) {
        return;
    }
    open(Routes::meetingDetails(JsonFieldReader::asText(id)));
}
