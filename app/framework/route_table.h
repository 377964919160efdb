#pragma once

#include <QMap>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

// Named routes and the page each one opens. A pattern segment that begins with ":" matches any one
// path segment and hands it to the page as a parameter of that name ("/meeting-details/:id").
class RouteTable {
public:
    using Parameters = QMap<QString, QString>;
    using PageFactory = std::function<QWidget*(const Parameters& parameters)>;

    struct Match {
        PageFactory factory;
        Parameters parameters;
    };

    void add(const QString& pattern, PageFactory factory);
    std::optional<Match> match(const QString& route) const;

private:
    struct Route {
        QStringList segments;
        PageFactory factory;
    };
    std::vector<Route> _routes;
};
