#pragma once

#include <QColor>
#include <QWidget>

// A status symbol drawn in one colour: an alert sign, a tick or a warning triangle. With a badge it sits
// on a round disc of the same colour at 10 % opacity.
class StatusIcon : public QWidget {
    Q_OBJECT
public:
    enum class Shape { Alert, Tick, Warning };

    StatusIcon(Shape shape, const QColor& color, int size, bool badge, QWidget* parent = nullptr);

    Shape shape() const { return _shape; }
    QColor color() const { return _color; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintBadge(QPainter& painter) const;
    void paintAlert(QPainter& painter, const QRectF& area) const;
    void paintTick(QPainter& painter, const QRectF& area) const;
    void paintWarning(QPainter& painter, const QRectF& area) const;

    Shape _shape;
    QColor _color;
    bool _badge;
};
