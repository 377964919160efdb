/*
 * Gives a row's title a bold 15-pixel font and its sub-line a muted, 13-pixel, plain-text,
 * wrapping style, along with the object names "rowTitle" and "rowSubtitle".
 */
#include "dashboard_row_style.h"

#include <QLabel>

#include "dashboard_palette.h"

void DashboardRowStyle::applyTexts(QWidget* title, QLabel* subtitle) {
    title->setObjectName(QStringLiteral("rowTitle"));
    QFont titleFont = title->font();
    titleFont.setPixelSize(15);
    titleFont.setBold(true);
    title->setFont(titleFont);
    subtitle->setObjectName(QStringLiteral("rowSubtitle"));
    subtitle->setTextFormat(Qt::PlainText);
    subtitle->setWordWrap(true);
    subtitle->setStyleSheet(
        QStringLiteral("color: %1; font-size: 13px;").arg(DashboardPalette::mutedText.name()));
}
