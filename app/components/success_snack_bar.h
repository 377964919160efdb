#pragma once

#include <QWidget>
#include <chrono>
#include <memory>

class ClockTimer;

// A transient notice at the bottom of the window: a tick, the title in bold and the message beneath.
// It never takes clicks or focus, follows the window's size, and removes itself after `visibleFor` on
// the injected clock.
class SuccessSnackBar : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds visibleFor{4000};

    SuccessSnackBar(const QString& message, const QString& title, QWidget* window);
    ~SuccessSnackBar() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void placeInWindow();

    std::unique_ptr<ClockTimer> _hideTimer;
};
