#pragma once

#include <QJsonValue>
#include <QString>

// Where the cards and rows of the dashboard lead. Every target opens on top of the dashboard; a target
// equal to the page already shown opens nothing.
class DashboardRouteOpener {
public:
    static void open(const QString& route);
    // The details of the meeting whose "id" (number or text) is given. An item without an id leads
    // nowhere, rather than to a page for a meeting that cannot exist.
    static void openMeeting(const QJsonValue& id);
};
