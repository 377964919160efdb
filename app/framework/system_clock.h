#pragma once

#include "clock.h"

// Wall-clock time and QTimer-based timers on the UI thread.
class SystemClock : public Clock {
public:
    QDateTime now() const override;
    std::unique_ptr<ClockTimer> startTimer(std::chrono::milliseconds interval, bool repeating,
                                           std::function<void()> onTimeout) override;
};
