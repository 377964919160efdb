/*
 * Draws a skeleton of the dashboard on a canvas inside a scroll area and sweeps a lighter band
 * across it. A looping animation drives `_progress` from 0 to 1 and repaints the canvas on each
 * step. The canvas's paint events are caught by the event filter and drawn here. The animation
 * runs only between show and hide.
 */
#include "dashboard_shimmer_loader.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QVariantAnimation>

namespace {

const QColor kBlock(0xE2, 0xE8, 0xF0);
const QColor kBand(0xF8, 0xFA, 0xFC);

constexpr int kPadding = 16;
constexpr int kGap = 16;
constexpr int kHeaderHeight = 110;
constexpr int kCardHeight = 120;
constexpr int kTitleHeight = 22;
constexpr qreal kTitleShare = 0.4;
constexpr int kListHeight = 320;
constexpr qreal kRadius = 12;
constexpr qreal kBandShare = 0.4;

// The stacked blocks, gaps and outer padding add up to 652. As the canvas's minimum height, this
// makes a short viewport scroll instead of squashing the blocks.
constexpr int kSkeletonHeight =
    kPadding + kHeaderHeight + kGap + kCardHeight + kGap + kTitleHeight + kGap + kListHeight + kPadding;

}  // namespace

DashboardShimmerLoader::DashboardShimmerLoader(QWidget* parent)
    : QScrollArea(parent), _canvas(new QWidget), _sweep(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("dashboardShimmerLoader"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    _canvas->setObjectName(QStringLiteral("shimmerCanvas"));
    _canvas->setMinimumHeight(kSkeletonHeight);
    _canvas->installEventFilter(this);
    setWidget(_canvas);

    _sweep->setStartValue(0.0);
    _sweep->setEndValue(1.0);
    _sweep->setDuration(sweepPeriodMs);
    _sweep->setLoopCount(-1);
    // Each animation step stores the new position and repaints the canvas; the position is only
    // read in `paintSkeleton`.
    connect(_sweep, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        _progress = value.toReal();
        _canvas->update();
    });
}

bool DashboardShimmerLoader::isAnimating() const {
    return _sweep->state() == QAbstractAnimation::Running;
}

bool DashboardShimmerLoader::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _canvas && event->type() == QEvent::Paint) {
        paintSkeleton(_canvas);
        // Returning true stops the canvas's own paint handling, so only the skeleton is drawn.
        return true;
    }
    return QScrollArea::eventFilter(watched, event);
}

void DashboardShimmerLoader::showEvent(QShowEvent* event) {
    QScrollArea::showEvent(event);
    _sweep->start();
}

void DashboardShimmerLoader::hideEvent(QHideEvent* event) {
    _sweep->stop();
    QScrollArea::hideEvent(event);
}

// One gradient across the whole width paints every block, so the band crosses them as one.
void DashboardShimmerLoader::paintSkeleton(QWidget* canvas) {
    const qreal width = canvas->width();
    const qreal bandWidth = width * kBandShare;
    // The band travels from fully off the left edge to fully off the right edge. For a width of
    // 500 the band is 200 wide and its centre runs from -100 at progress 0 to 600 at progress 1.
    const qreal bandCentre = -bandWidth / 2 + _progress * (width + bandWidth);
    QLinearGradient band(bandCentre - bandWidth / 2, 0, bandCentre + bandWidth / 2, 0);
    band.setColorAt(0, kBlock);
    band.setColorAt(0.5, kBand);
    band.setColorAt(1, kBlock);

    QPainter painter(canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(band);

    const qreal inner = width - 2 * kPadding;
    qreal y = kPadding;
    painter.drawRoundedRect(QRectF(kPadding, y, inner, kHeaderHeight), kRadius, kRadius);
    y += kHeaderHeight + kGap;
    // Two equal cards split the inner width around one gap; with an inner width of 468 each card
    // is 226 wide.
    const qreal cardWidth = (inner - kGap) / 2;
    painter.drawRoundedRect(QRectF(kPadding, y, cardWidth, kCardHeight), kRadius, kRadius);
    painter.drawRoundedRect(QRectF(kPadding + cardWidth + kGap, y, cardWidth, kCardHeight), kRadius, kRadius);
    y += kCardHeight + kGap;
    // A corner radius of half the height turns the title bar into a pill that spans 40 % of the
    // inner width.
    painter.drawRoundedRect(QRectF(kPadding, y, inner * kTitleShare, kTitleHeight), kTitleHeight / 2.0,
                            kTitleHeight / 2.0);
    y += kTitleHeight + kGap;
    painter.drawRoundedRect(QRectF(kPadding, y, inner, kListHeight), kRadius, kRadius);
}
