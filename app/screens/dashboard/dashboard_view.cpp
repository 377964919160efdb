/*
 * Lays out the shared dashboard: a widget-resizable scroll area whose content column holds a
 * wrapping flow of cards, then the sections, then a stretch that keeps everything at the top.
 * Subclasses call addCard and addSection from their constructors. Every viewport resize recomputes
 * narrow mode, the padding and each card's width, and narrowModeChanged runs only when the mode
 * flips.
 */
#include "dashboard_view.h"

#include <QEvent>
#include <QVBoxLayout>

#include "controllers/dashboard_controller.h"
#include "dashboard_route_opener.h"
#include "flow_layout.h"
#include "framework/controller_registry.h"
#include "kpi_card.h"

namespace {

constexpr int kRegularPadding = 24;
// This gives 12 per side, so the two paddings together equal the 24 subtracted from a narrow card.
constexpr int kNarrowPadding = DashboardView::narrowCardInset / 2;
constexpr int kSpacing = 16;

}  // namespace

DashboardView::DashboardView(int regularCardWidth, QWidget* parent)
    : QScrollArea(parent),
      _controller(ControllerRegistry::instance().find<DashboardController>()),
      _regularCardWidth(regularCardWidth),
      _content(new QWidget),
      _column(new QVBoxLayout(_content)),
      _cardFlow(new FlowLayout(kSpacing)) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _content->setObjectName(QStringLiteral("dashboardContent"));
    _content->setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    _column->setContentsMargins(kRegularPadding, kRegularPadding, kRegularPadding, kRegularPadding);
    _column->setSpacing(kSpacing + 8);
    _column->addLayout(_cardFlow);
    // This stretch stays last; addSection inserts in front of it.
    _column->addStretch(1);
    setWidget(_content);
}

KpiCard* DashboardView::addCard(const QString& objectName, const QString& title, LineIcon::Shape icon,
                                const QColor& accent, const QString& route) {
    auto* card = new KpiCard(
        title, icon, accent, [route] { DashboardRouteOpener::open(route); }, _content);
    card->setObjectName(objectName);
    card->setCardWidth(cardWidth());
    _cards.append(card);
    _cardFlow->addWidget(card);
    return card;
}

void DashboardView::addSection(QWidget* section) {
    // count() - 1 is the stretch's index, so each new section lands after earlier sections but
    // above the stretch.
    _column->insertWidget(_column->count() - 1, section);
}

bool DashboardView::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::Resize) {
        applyWidth();
    }
    return QScrollArea::viewportEvent(event);
}

// The threshold reads the window, as the page frame does. A narrow card is also kept inside the viewport,
// so that a vertical scroll bar never pushes it partly out of sight.
int DashboardView::cardWidth() const {
    if (!_narrow) {
        return _regularCardWidth;
    }
    // For example, a window 500 wide with a 485-pixel viewport (the scroll bar showing) gives 461.
    // qMax keeps the width from going negative on tiny windows.
    return qMax(0, qMin(window()->width(), viewport()->width()) - narrowCardInset);
}

void DashboardView::applyWidth() {
    const bool narrow = window()->width() < narrowWindowLimit;
    const bool changed = narrow != _narrow;
    // Card widths are reapplied on every resize, not only when the mode flips, because a narrow
    // width follows the window.
    _narrow = narrow;
    const int padding = narrow ? kNarrowPadding : kRegularPadding;
    _column->setContentsMargins(padding, padding, padding, padding);
    for (KpiCard* card : _cards) {
        card->setCardWidth(cardWidth());
    }
    if (changed) {
        narrowModeChanged();
    }
}
