#pragma once

#include <QDateTime>
#include <memory>
#include <vector>

#include "framework/clock.h"

// A Clock that moves only when the test says so. `advance` fires every timer that falls due, in time
// order, with `now` set to the moment each one fires.
class ManualClock : public Clock {
public:
    explicit ManualClock(QDateTime start = QDateTime(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC));
    ~ManualClock() override;

    QDateTime now() const override { return _now; }
    std::unique_ptr<ClockTimer> startTimer(std::chrono::milliseconds interval, bool repeating,
                                           std::function<void()> onTimeout) override;

    void advance(std::chrono::milliseconds by);
    void setNow(const QDateTime& now) { _now = now; }
    int activeTimerCount() const;

private:
    struct Scheduled;
    friend class ManualClockTimer;

    QDateTime _now;
    std::vector<std::shared_ptr<Scheduled>> _scheduled;
};
