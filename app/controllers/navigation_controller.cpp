/*
 * Stores the route that the side bar shows as active.
 */
#include "navigation_controller.h"

void NavigationController::setActiveRoute(const QString& route) {
    activeRoute.set(route);
}
