#pragma once

#include <QWidget>

class QScrollArea;
class QVBoxLayout;

// The frame of every form dialog: a white rounded card at most `maxWidth` wide and at most 85 % of the
// window height tall. On wide windows it keeps at least 40 from every window edge; on narrow ones 16 from
// the sides and 24 from the top and bottom, with tighter padding and corners. Content taller than the
// card scrolls inside it.
class ResponsiveDialogWrapper : public QWidget {
    Q_OBJECT
public:
    static constexpr int desktopEdge = 40;
    static constexpr int narrowSideEdge = 16;
    static constexpr int narrowTopBottomEdge = 24;
    static constexpr double maxHeightShare = 0.85;

    ResponsiveDialogWrapper(QWidget* child, int maxWidth, QWidget* parent = nullptr);

    QWidget* child() const { return _child; }
    int maxWidth() const { return _maxWidth; }
    // The width rule for the window this dialog is shown in.
    bool isDesktop() const;
    // The inner padding now in use; it follows the width rule.
    int padding() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return false; }

signals:
    // The window crossed a width limit; dialogs with a wide and a narrow form re-render.
    void widthRuleChanged(bool isDesktop);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QSize windowSize() const;
    int contentHeight(int cardWidth) const;
    void followWindow();
    void applyWidthRule();

    QWidget* _child;
    int _maxWidth;
    QScrollArea* _scroll;
    QVBoxLayout* _layout;
    QWidget* _watchedWindow = nullptr;
    bool _desktop = true;
};
