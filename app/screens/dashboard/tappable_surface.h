#pragma once

#include <QWidget>

// A widget that acts as one button: a click inside it, or Return, Enter or Space while it has the focus,
// emits `tapped`. Subclasses draw themselves and read the hover and press state.
class TappableSurface : public QWidget {
    Q_OBJECT
public:
    explicit TappableSurface(QWidget* parent = nullptr);

    bool isHovered() const { return _hovered; }
    bool isPressed() const { return _pressed; }

signals:
    void tapped();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool _hovered = false;
    bool _pressed = false;
};
