/*
 * Builds the application for the engine. rollvane_app_main loads and installs the API
 * configuration, creates the Runtime holding the platform services and points Platform::current()
 * at them. Only after that does it build MyApp. rollvane_app_shutdown releases the app first, then
 * clears the Platform pointers, then destroys the services.
 */
#include "main.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QWidget>
#include <cstdio>
#include <memory>

#include "api_config/api_config.h"
#include "framework/keychain_credential_store.h"
#include "framework/network_http_transport.h"
#include "framework/platform.h"
#include "framework/settings_key_value_store.h"
#include "framework/system_clock.h"
#include "my_app.h"
#include "utils/widget_dialog_service.h"

namespace {

// The platform implementations of one run, alive from the entry point until shutdown.
struct Runtime {
    SystemClock clock;
    std::unique_ptr<SettingsKeyValueStore> keyValueStore;
    // Keychain entries are filed under this service name.
    KeychainCredentialStore credentialStore{QStringLiteral("Rollvane")};
    NetworkHttpTransport http;
    WidgetDialogService dialogs;
    std::unique_ptr<MyApp> app;
};

std::unique_ptr<Runtime>& runtime() {
    // A function-local instance, so that shutdown can destroy the services before the process
    // ends.
    static std::unique_ptr<Runtime> instance;
    return instance;
}

QString applicationSupportFolder() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // An empty path or one that cannot be created is only reported; the store is still opened, and
    // its status is checked next.
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        std::fprintf(
            stderr,
            "Failed to register the application-support folder; settings are kept for this run only.\n");
    }
    return folder;
}

void registerPlatform(Runtime& run) {
    const QString folder = applicationSupportFolder();
    run.keyValueStore =
        std::make_unique<SettingsKeyValueStore>(QDir(folder).filePath(QStringLiteral("settings.ini")));
    // A store with a bad status is kept and used anyway; only a warning is printed.
    if (run.keyValueStore->status() != QSettings::NoError) {
        std::fprintf(stderr,
                     "Failed to register the key-value storage; settings are kept for this run only.\n");
    }
    Platform& platform = Platform::current();
    platform.clock = &run.clock;
    platform.keyValueStore = run.keyValueStore.get();
    platform.credentialStore = &run.credentialStore;
    platform.http = &run.http;
    // navigator is not set here.
    platform.dialogs = &run.dialogs;
}

}  // namespace

QWidget* rollvane_app_main(int, char**) {
    QCoreApplication::setApplicationName(MyApp::title);
    const auto config = ApiConfig::load(ApiConfig::settingsFilePath());
    if (const QString* error = std::get_if<QString>(&config)) {
        std::fprintf(stderr, "%s\n", qPrintable(*error));
        return nullptr;
    }
    ApiConfig::install(std::get<ApiConfig>(config));
    runtime() = std::make_unique<Runtime>();
    registerPlatform(*runtime());
    // MyApp is created after registration, so its construction already sees the installed
    // services.
    runtime()->app = std::make_unique<MyApp>();
    return runtime()->app->rootWidget();
}

void rollvane_app_shutdown() {
    if (runtime()) {
        runtime()->app.reset();
        // The pointers are cleared before the services they point to are destroyed.
        Platform::current() = Platform{};
        runtime().reset();
    }
}
