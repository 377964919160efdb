#pragma once

#include <QWidget>

// A modal dialog inside the window: a dimmed barrier over the whole window with the dialog's content
// centred on it. A tap on the barrier, or Escape, asks to dismiss only when the barrier is dismissible.
class DialogOverlay : public QWidget {
    Q_OBJECT
public:
    DialogOverlay(QWidget* content, bool barrierDismissible, QWidget* window);

    QWidget* content() const { return _content; }
    bool barrierDismissible() const { return _barrierDismissible; }

    // Puts keyboard focus on the first control of the content unless the content chose one itself.
    void focusContent();

signals:
    void dismissRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fillWindow();
    void centreContent();

    QWidget* _content;
    bool _barrierDismissible;
};
