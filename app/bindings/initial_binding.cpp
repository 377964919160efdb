#include "initial_binding.h"

#include "controllers/auth_controller.h"
#include "controllers/dashboard_controller.h"
#include "controllers/navigation_controller.h"
#include "framework/controller_registry.h"
#include "services/session_manager.h"

void InitialBinding::dependencies() {
    ControllerRegistry& registry = ControllerRegistry::instance();
    registry.lazyPut<AuthController>([] { return std::make_unique<AuthController>(); });
    registry.lazyPut<NavigationController>([] { return std::make_unique<NavigationController>(); });
    // MeetingController, PollingStationController and UserManagementController go here, lazily and in that
    // order, as they are built; DashboardController follows them.
    registry.lazyPut<DashboardController>([] { return std::make_unique<DashboardController>(); });
    // Built last and at once: its onInit builds AuthController (which starts restoring a stored session)
    // and NavigationController before any route exists, so both live for the whole run.
    registry.put(std::make_unique<SessionManager>());
}
