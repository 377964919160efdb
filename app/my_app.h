#pragma once

#include <QString>
#include <memory>

#include "framework/route_table.h"

class QWidget;
class WidgetNavigator;

// The application object: title, theme, locale, route table and initial route. Building it runs the
// initial binding and opens the initial route.
class MyApp {
public:
    static inline const QString title = QStringLiteral("Rollvane");

    MyApp();
    ~MyApp();

    // The widget that shows the whole application; the engine's view takes ownership of it.
    QWidget* rootWidget() const;
    WidgetNavigator& navigator() const { return *_navigator; }

    static RouteTable routeTable();
    static void applyTheme();

private:
    std::unique_ptr<WidgetNavigator> _navigator;
};
