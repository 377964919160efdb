#pragma once

#include <QDateTime>
#include <chrono>
#include <coroutine>
#include <functional>
#include <memory>

#include "clock_timer.h"

// Every expiry, countdown and delay reads time and starts timers through a Clock, so that tests drive
// them with a manual one instead of waiting.
class Clock {
public:
    virtual ~Clock() = default;

    virtual QDateTime now() const = 0;
    virtual std::unique_ptr<ClockTimer> startTimer(std::chrono::milliseconds interval, bool repeating,
                                                   std::function<void()> onTimeout) = 0;

    // co_await clock.delay(100ms) resumes the coroutine once the interval has passed on this clock.
    auto delay(std::chrono::milliseconds interval) {
        struct Awaiter {
            Clock& clock;
            std::chrono::milliseconds interval;
            std::unique_ptr<ClockTimer> timer;

            bool await_ready() const noexcept { return interval.count() <= 0; }
            void await_suspend(std::coroutine_handle<> handle) {
                timer = clock.startTimer(interval, false, [handle] { handle.resume(); });
            }
            void await_resume() const noexcept {}
        };
        return Awaiter{*this, interval, nullptr};
    }
};
