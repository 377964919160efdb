#pragma once

#include <QColor>
#include <QString>
#include <functional>

#include "components/line_icon.h"
#include "tappable_surface.h"

class ElidedLabel;
class IconBadge;
class QLabel;

// A figure of the dashboard: a flat bordered card, tappable as a whole. From 400 pixels wide it takes the
// tall form (icon tile and arrow on top, then value, title and subtitle); narrower, the one-row form (icon
// tile, a column of title, value and subtitle, the arrow at the end).
class KpiCard : public TappableSurface {
    Q_OBJECT
public:
    static constexpr int tallFormMinWidth = 400;

    KpiCard(const QString& title, LineIcon::Shape icon, const QColor& accent, std::function<void()> onTap,
            QWidget* parent = nullptr);

    void setValue(const QString& value);
    void setSubtitle(const QString& subtitle);
    // Fixes the card's width and picks its form.
    void setCardWidth(int width);

    QString title() const;
    QString value() const;
    QString subtitle() const;
    bool isTallForm() const { return _tall; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void arrange();

    IconBadge* _icon;
    QLabel* _arrow;
    QLabel* _value;
    ElidedLabel* _title;
    ElidedLabel* _subtitle;
    bool _tall = false;
};
