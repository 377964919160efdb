#pragma once

#include <QWidget>

// The white rounded card the feedback and session dialogs are drawn on. It asks for its preferred width
// (never more than `maxWidth`, and narrower on small windows so that the dimmed window stays visible
// around it) and fades in when first shown.
class DialogCard : public QWidget {
    Q_OBJECT
public:
    explicit DialogCard(int maxWidth, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void fadeIn();

    int _maxWidth;
    bool _hasFadedIn = false;
};
