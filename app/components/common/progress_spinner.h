#pragma once

#include <QColor>
#include <QWidget>

class QVariantAnimation;

// A small turning arc that says "working"; it turns only while shown.
class ProgressSpinner : public QWidget {
    Q_OBJECT
public:
    ProgressSpinner(const QColor& color, int size, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QColor _color;
    int _angle = 0;
    QVariantAnimation* _animation;
};
