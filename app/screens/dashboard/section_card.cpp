/*
 * A bordered card with a header holding a bold title and a flat action button, above either a list
 * of rows or a centred empty message. The rows sit in their own inner layout. setRows clears that
 * layout, divider lines included, and refills it with the new rows and a divider between each
 * pair. The empty message's visibility follows whether the new list is empty.
 */
#include "section_card.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "dashboard_palette.h"
#include "elided_label.h"

namespace {

constexpr int kPadding = 16;
constexpr qreal kRadius = 12;

// A one-pixel line filled with the border colour. autoFillBackground makes the palette's Window
// colour paint the whole line.
QFrame* divider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setObjectName(QStringLiteral("rowDivider"));
    line->setFixedHeight(1);
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, DashboardPalette::border);
    line->setPalette(palette);
    return line;
}

}  // namespace

SectionCard::SectionCard(const QString& title, const QString& actionText, const QString& emptyMessage,
                         std::function<void()> onAction, QWidget* parent)
    : QWidget(parent),
      _title(new ElidedLabel(title, this)),
      _action(new QPushButton(actionText, this)),
      _emptyMessage(new QLabel(emptyMessage, this)),
      _rowsLayout(new QVBoxLayout) {
    _title->setObjectName(QStringLiteral("sectionTitle"));
    QFont titleFont = font();
    titleFont.setPixelSize(16);
    titleFont.setBold(true);
    _title->setFont(titleFont);

    _action->setObjectName(QStringLiteral("sectionAction"));
    _action->setFlat(true);
    _action->setCursor(Qt::PointingHandCursor);
    _action->setStyleSheet(QStringLiteral("QPushButton { color: %1; font-weight: 600; border: none;"
                                          " padding: 4px 8px; border-radius: 6px; }"
                                          "QPushButton:hover { background: %2; }")
                               .arg(DashboardPalette::navy.name(), DashboardPalette::otherTint.name()));
    // onAction is moved into the connection and runs on every click of the button.
    connect(_action, &QPushButton::clicked, this, std::move(onAction));

    _emptyMessage->setObjectName(QStringLiteral("sectionEmptyMessage"));
    _emptyMessage->setAlignment(Qt::AlignCenter);
    _emptyMessage->setWordWrap(true);
    // The vertical margins give the empty message room inside the card.
    _emptyMessage->setContentsMargins(0, 24, 0, 24);
    QPalette muted = _emptyMessage->palette();
    muted.setColor(QPalette::WindowText, DashboardPalette::mutedText);
    _emptyMessage->setPalette(muted);

    auto* header = new QHBoxLayout;
    header->addWidget(_title, 1);
    header->addWidget(_action);

    _rowsLayout->setContentsMargins(0, 0, 0, 0);
    _rowsLayout->setSpacing(0);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kPadding, kPadding - 4, kPadding, kPadding - 4);
    layout->setSpacing(8);
    layout->addLayout(header);
    layout->addWidget(_emptyMessage);
    layout->addLayout(_rowsLayout);
    // The trailing stretch keeps the rows at the top when the card is taller than its content.
    layout->addStretch(1);
}

void SectionCard::setActionText(const QString& text) {
    _action->setText(text);
}

void SectionCard::setRows(const QList<QWidget*>& rows) {
    // Removes every item, including the dividers. The widgets are hidden and unparented at once so
    // they vanish from the card immediately. deleteLater defers their deletion to the event loop,
    // so rows can be replaced while one of their own signals is still running.
    while (QLayoutItem* item = _rowsLayout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        delete item;
    }
    _rows = rows;
    // Dividers go only between rows: three rows give row, line, row, line, row.
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (i > 0) {
            _rowsLayout->addWidget(divider(this));
        }
        _rowsLayout->addWidget(rows.at(i));
    }
    // The empty message shows exactly when the new list is empty.
    _emptyMessage->setVisible(rows.isEmpty());
}

QString SectionCard::actionText() const {
    return _action->text();
}

bool SectionCard::isShowingEmptyMessage() const {
    // isHidden is used instead of isVisible, so the answer holds even before the card itself is
    // shown.
    return !_emptyMessage->isHidden();
}

void SectionCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(DashboardPalette::border, 1));
    painter.setBrush(DashboardPalette::surface);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
}
