/*
 * Builds a table footer once from the paging numbers it is given and never updates it afterwards.
 * The constructor either collapses the widget to nothing when there are no items, or has `build`
 * lay out the summary text, the page tile and two chevron buttons. Each button captures its target
 * page when it is built, and a click hands that page to the owner's callback. Only a non-empty
 * footer paints its top rule.
 */
#include "unified_table_pagination.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <algorithm>

#include "components/line_icon.h"

namespace {

const QColor kTopLine(0xE2, 0xE8, 0xF0);
const QColor kMutedText(0x64, 0x74, 0x8B);
const QColor kIconColor(0x33, 0x41, 0x55);
constexpr int kButtonSize = 34;

}  // namespace

UnifiedTablePagination::UnifiedTablePagination(int currentPage, int totalPages, int totalItems, int itemCount,
                                               int pageSize, std::function<void(int)> onPageChanged,
                                               bool isLoading, QWidget* parent)
    : QWidget(parent), _onPageChanged(std::move(onPageChanged)), _isEmpty(totalItems == 0) {
    setObjectName(QStringLiteral("unifiedTablePagination"));
    if (_isEmpty) {
        // With no items the widget gets no children, a fixed zero size and zero size hints, so it
        // takes no room in the layout.
        setFixedSize(0, 0);
        return;
    }
    build(currentPage, totalPages, totalItems, itemCount, pageSize, isLoading);
}

QSize UnifiedTablePagination::sizeHint() const {
    return _isEmpty ? QSize(0, 0) : QWidget::sizeHint();
}

QSize UnifiedTablePagination::minimumSizeHint() const {
    return _isEmpty ? QSize(0, 0) : QWidget::minimumSizeHint();
}

void UnifiedTablePagination::build(int currentPage, int totalPages, int totalItems, int itemCount,
                                   int pageSize, bool isLoading) {
    // The range is derived from the page and the rows actually shown. For page 3 with a page size
    // of 10, 4 rows and 24 items, start is 21 and end is 24. Clamping keeps end within 0..total.
    const int start = (currentPage - 1) * pageSize + 1;
    const int end = std::clamp(start - 1 + itemCount, 0, totalItems);
    auto* summary =
        new QLabel(QStringLiteral("Showing %1-%2 of %3").arg(start).arg(end).arg(totalItems), this);
    summary->setObjectName(QStringLiteral("paginationSummary"));
    summary->setStyleSheet(QStringLiteral("color: %1; font-size: 13px;").arg(kMutedText.name()));

    // A total of zero pages still shows "1 / 1" on the tile.
    const int pages = totalPages > 0 ? totalPages : 1;
    auto* tile = new QLabel(QStringLiteral("%1 / %2").arg(currentPage).arg(pages), this);
    tile->setObjectName(QStringLiteral("pageIndicator"));
    tile->setAlignment(Qt::AlignCenter);
    tile->setStyleSheet(
        QStringLiteral("background: #F1F5F9; color: #334155; border-radius: 6px;"
                       " padding: 6px 12px; font-size: 13px; font-weight: 600;"));

    QPushButton* previous =
        buildPageButton(QStringLiteral("previousPageButton"), QStringLiteral("Previous Page"), false,
                        currentPage - 1, currentPage >= 2 && !isLoading);
    QPushButton* next = buildPageButton(QStringLiteral("nextPageButton"), QStringLiteral("Next Page"), true,
                                        currentPage + 1, currentPage < totalPages && !isLoading);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(8);
    layout->addWidget(summary);
    layout->addStretch(1);
    layout->addWidget(previous);
    layout->addWidget(tile);
    layout->addWidget(next);
}

QPushButton* UnifiedTablePagination::buildPageButton(const QString& name, const QString& tooltip, bool next,
                                                     int targetPage, bool enabled) {
    auto* button = new QPushButton(this);
    button->setObjectName(name);
    button->setToolTip(tooltip);
    button->setAccessibleName(tooltip);
    button->setIcon(
        LineIcon::icon(next ? LineIcon::Shape::ChevronRight : LineIcon::Shape::ChevronLeft, kIconColor, 18));
    button->setIconSize(QSize(18, 18));
    button->setFixedSize(kButtonSize, kButtonSize);
    button->setCursor(Qt::PointingHandCursor);
    button->setEnabled(enabled);
    button->setStyleSheet(
        QStringLiteral("QPushButton { background: transparent; border: none; border-radius: 17px; }"
                       "QPushButton:hover, QPushButton:focus { background: #F1F5F9; }"
                       "QPushButton:pressed { background: #E2E8F0; }"));
    // The callback may be empty; clicking then does nothing.
    connect(button, &QPushButton::clicked, this, [this, targetPage] {
        if (_onPageChanged) {
            _onPageChanged(targetPage);
        }
    });
    return button;
}

void UnifiedTablePagination::paintEvent(QPaintEvent*) {
    if (_isEmpty) {
        return;
    }
    QPainter painter(this);
    painter.setPen(QPen(kTopLine, 1));
    painter.drawLine(0, 0, width(), 0);
}
