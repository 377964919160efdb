#pragma once

#include <QColor>
#include <QList>
#include <QScrollArea>
#include <QString>

#include "components/line_icon.h"

class DashboardController;
class FlowLayout;
class KpiCard;
class QVBoxLayout;

// What the three role views share: one vertically scrolling column of figure cards, laid out left to
// right and wrapping, followed by the list sections. Narrow mode (a window less than 600 pixels wide)
// makes every card as wide as the window minus 24; otherwise cards keep the view's fixed width.
class DashboardView : public QScrollArea {
    Q_OBJECT
public:
    static constexpr int narrowWindowLimit = 600;
    static constexpr int narrowCardInset = 24;

    bool isNarrow() const { return _narrow; }
    QList<KpiCard*> cards() const { return _cards; }

protected:
    DashboardView(int regularCardWidth, QWidget* parent);

    DashboardController& controller() const { return _controller; }
    // A card that opens `route` when tapped.
    KpiCard* addCard(const QString& objectName, const QString& title, LineIcon::Shape icon,
                     const QColor& accent, const QString& route);
    // Appends a widget below the cards and the sections added before it.
    void addSection(QWidget* section);
    // Called after narrow mode has been decided anew, for what else depends on it.
    virtual void narrowModeChanged() {}

    bool viewportEvent(QEvent* event) override;

private:
    int cardWidth() const;
    void applyWidth();

    DashboardController& _controller;
    int _regularCardWidth;
    bool _narrow = false;
    QWidget* _content;
    QVBoxLayout* _column;
    FlowLayout* _cardFlow;
    QList<KpiCard*> _cards;
};
