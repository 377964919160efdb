#pragma once

#include <QScrollArea>

class QVariantAnimation;

// The dashboard's placeholder while its figures load: grey blocks in the rough shape of a dashboard (a
// header, two cards, a short title bar and a large list) with a lighter band sweeping across them from
// left to right every 1.5 seconds. The band moves only while the loader is visible.
class DashboardShimmerLoader : public QScrollArea {
    Q_OBJECT
public:
    static constexpr int sweepPeriodMs = 1500;

    explicit DashboardShimmerLoader(QWidget* parent = nullptr);

    bool isAnimating() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void paintSkeleton(QWidget* canvas);

    QWidget* _canvas;
    QVariantAnimation* _sweep;
    qreal _progress = 0;
};
