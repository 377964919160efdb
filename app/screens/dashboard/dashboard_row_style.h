#pragma once

class QLabel;
class QWidget;

// The look every dashboard list row shares: a bold (elided) title above a muted, wrapping sub-line.
class DashboardRowStyle {
public:
    static void applyTexts(QWidget* title, QLabel* subtitle);
};
