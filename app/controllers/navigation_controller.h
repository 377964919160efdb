#pragma once

#include <QString>

#include "framework/controller.h"
#include "framework/observable.h"

// Remembers which side-bar entry is shown as active. Only a tap on a menu row changes it; going back or
// following a link elsewhere leaves it alone. SessionManager counts each change as user activity.
class NavigationController : public Controller {
    Q_OBJECT
public:
    Observable<QString> activeRoute{QStringLiteral("/dashboard")};

    void setActiveRoute(const QString& route);
};
