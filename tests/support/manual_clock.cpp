/*
 * Implements a clock that moves only when the test calls advance. startTimer stores a shared
 * Scheduled entry and returns a ManualClockTimer holding the same entry, so stopping or destroying
 * the timer only marks the entry inactive. advance fires due entries in time order, sets the
 * current time to each entry's due time before its callback runs, and finishes at the target time.
 */
#include "manual_clock.h"

#include <algorithm>

struct ManualClock::Scheduled {
    QDateTime due;
    std::chrono::milliseconds interval;
    bool repeating = false;
    bool active = true;
    std::function<void()> onTimeout;
};

class ManualClockTimer : public ClockTimer {
public:
    explicit ManualClockTimer(std::shared_ptr<ManualClock::Scheduled> scheduled)
        : _scheduled(std::move(scheduled)) {}
    ~ManualClockTimer() override { stop(); }

    void stop() override { _scheduled->active = false; }
    bool isActive() const override { return _scheduled->active; }

private:
    std::shared_ptr<ManualClock::Scheduled> _scheduled;
};

ManualClock::ManualClock(QDateTime start) : _now(std::move(start)) {}

ManualClock::~ManualClock() = default;

std::unique_ptr<ClockTimer> ManualClock::startTimer(std::chrono::milliseconds interval, bool repeating,
                                                    std::function<void()> onTimeout) {
    auto scheduled = std::make_shared<Scheduled>();
    scheduled->due = _now.addMSecs(interval.count());
    scheduled->interval = interval;
    scheduled->repeating = repeating;
    scheduled->onTimeout = std::move(onTimeout);
    _scheduled.push_back(scheduled);
    return std::make_unique<ManualClockTimer>(scheduled);
}

void ManualClock::advance(std::chrono::milliseconds by) {
    const QDateTime target = _now.addMSecs(by.count());
    for (;;) {
        // Removes stopped entries on every pass, because a callback may have stopped any timer.
        std::erase_if(_scheduled, [](const auto& s) { return !s->active; });
        auto next = std::min_element(_scheduled.begin(), _scheduled.end(),
                                     [](const auto& a, const auto& b) { return a->due < b->due; });
        if (next == _scheduled.end() || (*next)->due > target) {
            break;
        }
        std::shared_ptr<Scheduled> firing = *next;
        _now = firing->due;
        if (firing->repeating) {
            // A repeating timer moves forward by its interval, at least 1 ms, so a zero interval
            // cannot fire forever at one instant. For example, a 100 ms timer started at time 0
            // fires at 100, 200 and 300 when the clock advances by 350.
            firing->due = firing->due.addMSecs(std::max<qint64>(1, firing->interval.count()));
        } else {
            firing->active = false;
        }
        // A copy, because the callback may stop and drop its own timer.
        std::function<void()> callback = firing->onTimeout;
        callback();
    }
    _now = target;
}

int ManualClock::activeTimerCount() const {
    return static_cast<int>(
        std::count_if(_scheduled.begin(), _scheduled.end(), [](const auto& s) { return s->active; }));
}
