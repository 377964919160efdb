#pragma once

#include <QWidget>

// Stands in for a screen that is not built yet: its name, centred.
class PlaceholderPage : public QWidget {
    Q_OBJECT
public:
    explicit PlaceholderPage(const QString& name, QWidget* parent = nullptr);
};
