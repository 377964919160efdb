/*
 * Builds one non-tappable row from a station JSON object and its rank. The row has a round amber
 * rank badge, a bold elided name over a muted code line, and a navy attendee count on the right.
 * Missing name and code fall back to "Station" and "N/A". The getters return the texts as built,
 * and nothing is updated after construction.
 */
#include "station_summary_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "dashboard_palette.h"
#include "dashboard_text.h"
#include "elided_label.h"

namespace {

constexpr int kBadgeSize = 36;

}  // namespace

StationSummaryRow::StationSummaryRow(const QJsonObject& station, int rank, QWidget* parent)
    : QWidget(parent),
      _rank(new QLabel(QStringLiteral("#%1").arg(rank), this)),
      _title(new ElidedLabel(DashboardText::text(station, QStringLiteral("name"), QStringLiteral("Station")),
                             this)),
      _code(new QLabel(QStringLiteral("Code: ") + DashboardText::text(station, QStringLiteral("station_code"),
                                                                      QStringLiteral("N/A")),
                       this)),
      _count(new QLabel(
          DashboardText::figure(station, QStringLiteral("attendee_count")) + QStringLiteral(" attendees"),
          this)) {
    setObjectName(QStringLiteral("stationRow"));

    _rank->setObjectName(QStringLiteral("rankBadge"));
    _rank->setFixedSize(kBadgeSize, kBadgeSize);
    _rank->setAlignment(Qt::AlignCenter);
    // The first arg fills the two colours and the chained second arg fills %3. A radius of half
    // the 36-pixel side, 18, makes the badge a circle. The tint is written as HexArgb so any alpha
    // it carries reaches the style sheet.
    _rank->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border-radius: %3px;"
                                        " font-weight: 700; font-size: 12px; }")
                             .arg(DashboardPalette::amber.name(),
                                  DashboardPalette::tint(DashboardPalette::amber).name(QColor::HexArgb))
                             .arg(kBadgeSize / 2));
    _title->setObjectName(QStringLiteral("rowTitle"));
    QFont titleFont = font();
    titleFont.setPixelSize(15);
    titleFont.setBold(true);
    _title->setFont(titleFont);
    _code->setObjectName(QStringLiteral("rowSubtitle"));
    // Plain text ensures that codes and counts from data are never read as markup.
    _code->setTextFormat(Qt::PlainText);
    _code->setStyleSheet(
        QStringLiteral("color: %1; font-size: 13px;").arg(DashboardPalette::mutedText.name()));
    _count->setObjectName(QStringLiteral("stationCount"));
    _count->setTextFormat(Qt::PlainText);
    _count->setStyleSheet(
        QStringLiteral("color: %1; font-weight: 700; font-size: 14px;").arg(DashboardPalette::navy.name()));

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(_title);
    texts->addWidget(_code);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 10, 8, 10);
    row->setSpacing(12);
    row->addWidget(_rank, 0, Qt::AlignVCenter);
    row->addLayout(texts, 1);
    // The count keeps its natural width at the right, while the texts column takes the remaining
    // space through stretch 1.
    row->addWidget(_count, 0, Qt::AlignVCenter);
}

QString StationSummaryRow::rankText() const {
    return _rank->text();
}

QString StationSummaryRow::title() const {
    return _title->text();
}

QString StationSummaryRow::codeText() const {
    return _code->text();
}

QString StationSummaryRow::countText() const {
    return _count->text();
}
