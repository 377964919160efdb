#pragma once

#include <QColor>
#include <QWidget>

#include "components/line_icon.h"

// An icon in an accent colour on a tile tinted with the same accent: a rounded square beside a figure, a
// disc at the start of a list row.
class IconBadge : public QWidget {
    Q_OBJECT
public:
    enum class Form { Tile, Disc };

    IconBadge(LineIcon::Shape shape, const QColor& accent, int size, Form form, QWidget* parent = nullptr);

    QColor accent() const { return _accent; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    LineIcon::Shape _shape;
    QColor _accent;
    Form _form;
};
