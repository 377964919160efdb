#pragma once

#include <QApplication>
#include <QLibrary>
#include <memory>

#include "engine.h"

// The engine of the shipped programs: one QApplication, the app module loaded from data/ and its root
// widget shown in a QtViewController.
class QtEngine : public Engine {
public:
    using AppMain = QWidget* (*)(int argc, char** argv);
    using AppShutdown = void (*)();

    QtEngine(const ProjectPaths& paths, std::vector<std::string> arguments);
    ~QtEngine() override;

    bool loadAppModule();
    std::unique_ptr<ViewController> createViewController(int width, int height) override;

private:
    ProjectPaths _paths;
    std::vector<std::string> _arguments;
    std::vector<char*> _argv;
    int _argc = 0;
    std::unique_ptr<QApplication> _application;
    QLibrary _appModule;
    AppMain _appMain = nullptr;
    AppShutdown _appShutdown = nullptr;
};
