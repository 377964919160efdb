/*
 * Supplies UTC wall-clock time and timers. Each timer is backed by a QTimer owned by the returned
 * handle and starts at once.
 */
#include "system_clock.h"

#include <QTimer>

namespace {

class QtClockTimer : public ClockTimer {
public:
    QtClockTimer(std::chrono::milliseconds interval, bool repeating, std::function<void()> onTimeout) {
        // A non-repeating timer fires once; destroying the handle destroys its QTimer and stops
        // it.
        _timer.setSingleShot(!repeating);
        _timer.setInterval(interval);
        QObject::connect(&_timer, &QTimer::timeout, [onTimeout = std::move(onTimeout)] { onTimeout(); });
        _timer.start();
    }

    void stop() override { _timer.stop(); }
    bool isActive() const override { return _timer.isActive(); }

private:
    QTimer _timer;
};

}  // namespace

QDateTime SystemClock::now() const {
    return QDateTime::currentDateTimeUtc();
}

std::unique_ptr<ClockTimer> SystemClock::startTimer(std::chrono::milliseconds interval, bool repeating,
                                                    std::function<void()> onTimeout) {
    return std::make_unique<QtClockTimer>(interval, repeating, std::move(onTimeout));
}
