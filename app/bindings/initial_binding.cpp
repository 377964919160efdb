#include "initial_binding.h"

#include "framework/controller_registry.h"

void InitialBinding::dependencies() {
    [[maybe_unused]] ControllerRegistry& registry = ControllerRegistry::instance();
    // Controllers are registered here as they are built, in this order: AuthController,
    // NavigationController, MeetingController, PollingStationController, UserManagementController,
    // DashboardController (all lazy), then SessionManager built at once and registered permanent.
}
