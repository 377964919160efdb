/*
 * A tappable figure card made of an icon tile, a chevron, a large value and two elided lines for
 * title and subtitle, painted as a bordered rounded card. The child widgets are created once in
 * the constructor, and arrange() rebuilds only the layout, choosing between the tall and the
 * one-row form. setCardWidth fixes the width and calls arrange only when the width crosses
 * tallFormMinWidth. Child labels ignore the mouse so every press reaches the TappableSurface base,
 * whose hover, press and focus state drive paintEvent.
 */
#include "kpi_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "dashboard_palette.h"
#include "elided_label.h"
#include "icon_badge.h"

namespace {

constexpr int kPadding = 16;
constexpr int kTileSize = 44;
constexpr int kArrowSize = 18;
constexpr qreal kRadius = 12;
constexpr int kOneRowValuePixels = 22;
constexpr int kTallValuePixels = 30;

// Copies base so the card's font family carries over and only the size and weight change.
QFont pixelFont(const QFont& base, int pixels, bool bold) {
    QFont font = base;
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// The text colour is set through the palette's WindowText. QLabel paints with it, and so does
// ElidedLabel through its default foreground role.
void setTextColor(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

}  // namespace

KpiCard::KpiCard(const QString& title, LineIcon::Shape icon, const QColor& accent,
                 std::function<void()> onTap, QWidget* parent)
    : TappableSurface(parent),
      _icon(new IconBadge(icon, accent, kTileSize, IconBadge::Form::Tile, this)),
      _arrow(new QLabel(this)),
      _value(new QLabel(QStringLiteral("0"), this)),
      _title(new ElidedLabel(title, this)),
      _subtitle(new ElidedLabel(QString(), this)) {
    setObjectName(QStringLiteral("kpiCard"));
    setAccessibleName(title);
    // onTap runs on every tapped signal. It is moved into the connection, so the card keeps no
    // other copy.
    connect(this, &TappableSurface::tapped, this, std::move(onTap));

    _arrow->setObjectName(QStringLiteral("kpiArrow"));
    _arrow->setPixmap(
        LineIcon::pixmap(LineIcon::Shape::ChevronRight, DashboardPalette::mutedText, kArrowSize));
    _value->setObjectName(QStringLiteral("kpiValue"));
    // Plain text ensures that a value such as "<5" is never read as rich text.
    _value->setTextFormat(Qt::PlainText);
    setTextColor(_value, DashboardPalette::text);
    _title->setObjectName(QStringLiteral("kpiTitle"));
    _title->setFont(pixelFont(font(), 13, true));
    setTextColor(_title, DashboardPalette::otherText);
    _subtitle->setObjectName(QStringLiteral("kpiSubtitle"));
    _subtitle->setFont(pixelFont(font(), 12, false));
    setTextColor(_subtitle, DashboardPalette::mutedText);
    // The icon badge is not in this list because it already makes itself transparent to the mouse.
    for (QWidget* part : {static_cast<QWidget*>(_arrow), static_cast<QWidget*>(_value),
                          static_cast<QWidget*>(_title), static_cast<QWidget*>(_subtitle)}) {
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // _tall starts false, so the card begins in the one-row form until setCardWidth picks
    // otherwise.
    arrange();
}

void KpiCard::setValue(const QString& value) {
    _value->setText(value);
}

void KpiCard::setSubtitle(const QString& subtitle) {
    _subtitle->setText(subtitle);
}

void KpiCard::setCardWidth(int width) {
    setFixedWidth(width);
    // For example, a width of 400 gives the tall form and 399 the one-row form. Repeated calls
    // that keep the same form only change the width.
    const bool tall = width >= tallFormMinWidth;
    if (tall != _tall) {
        _tall = tall;
        arrange();
    }
}

QString KpiCard::title() const {
    return _title->text();
}

QString KpiCard::value() const {
    return _value->text();
}

QString KpiCard::subtitle() const {
    return _subtitle->text();
}

// The parts stay; only their arrangement and the size of the value change with the form.
void KpiCard::arrange() {
    // The old layout must go first, because a widget holds only one layout and installing a second
    // while one exists fails. Deleting a layout leaves its widgets alive and still parented to the
    // card.
    delete layout();
    // The value is 30 pixels high in the tall form and 22 in the one-row form.
    _value->setFont(pixelFont(font(), _tall ? kTallValuePixels : kOneRowValuePixels, true));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    if (_tall) {
        auto* top = new QHBoxLayout;
        top->addWidget(_icon);
        top->addStretch(1);
        top->addWidget(_arrow, 0, Qt::AlignTop);
        outer->setSpacing(4);
        outer->addLayout(top);
        outer->addSpacing(8);
        outer->addWidget(_value);
        outer->addWidget(_title);
        outer->addWidget(_subtitle);
        return;
    }
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(_title);
    texts->addWidget(_value);
    texts->addWidget(_subtitle);
    row->addWidget(_icon, 0, Qt::AlignVCenter);
    row->addLayout(texts, 1);
    row->addWidget(_arrow, 0, Qt::AlignVCenter);
    outer->addLayout(row);
}

void KpiCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The border colour is chosen by priority: focus first, then hover, then the plain border.
    const QColor border = hasFocus()    ? DashboardPalette::navy
                          : isHovered() ? DashboardPalette::borderHover
                                        : DashboardPalette::border;
    painter.setPen(QPen(border, 1));
    painter.setBrush(isPressed() ? DashboardPalette::hover : DashboardPalette::surface);
    // The half-pixel inset puts the 1-pixel pen on whole pixels, so the border is drawn sharp and
    // is not clipped at the widget's edges.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
}
