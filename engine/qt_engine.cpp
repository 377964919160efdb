#include "qt_engine.h"

#include <QDir>
#include <cstdio>

#include "qt_view_controller.h"

std::unique_ptr<Engine> Engine::create(const ProjectPaths& paths, std::vector<std::string> arguments) {
    auto engine = std::make_unique<QtEngine>(paths, std::move(arguments));
    if (!engine->loadAppModule()) {
        return nullptr;
    }
    return engine;
}

// Qt wants a program name first; the host's arguments follow it and Qt takes the ones it knows
// (such as -platform) before the app module sees them.
QtEngine::QtEngine(const ProjectPaths& paths, std::vector<std::string> arguments)
    : _paths(paths), _arguments(std::move(arguments)) {
    _arguments.insert(_arguments.begin(), "rollvane_desk");
    for (std::string& argument : _arguments) {
        _argv.push_back(argument.data());
    }
    _argv.push_back(nullptr);
    _argc = static_cast<int>(_arguments.size());
    _application = std::make_unique<QApplication>(_argc, _argv.data());
    // Qt carries its own ICU data, so a missing icudtl.dat is not an error.
    QDir::addSearchPath(QStringLiteral("assets"), QString::fromStdString(_paths.assetsPath.string()));
}

QtEngine::~QtEngine() {
    if (_appShutdown != nullptr) {
        _appShutdown();
    }
}

bool QtEngine::loadAppModule() {
    _appModule.setFileName(QString::fromStdString(_paths.appModulePath.string()));
    if (!_appModule.load()) {
        std::fprintf(stderr, "Failed to load the app module: %s\n", qPrintable(_appModule.errorString()));
        return false;
    }
    _appMain = reinterpret_cast<AppMain>(_appModule.resolve("rollvane_app_main"));
    _appShutdown = reinterpret_cast<AppShutdown>(_appModule.resolve("rollvane_app_shutdown"));
    if (_appMain == nullptr || _appShutdown == nullptr) {
        std::fprintf(stderr, "The app module has no entry point: %s\n", qPrintable(_appModule.errorString()));
        return false;
    }
    return true;
}

std::unique_ptr<ViewController> QtEngine::createViewController(int width, int height) {
    QWidget* root = _appMain(_argc, _argv.data());
    if (root == nullptr) {
        return nullptr;
    }
    return std::make_unique<QtViewController>(root, QSize(width, height));
}
