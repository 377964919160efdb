#pragma once

// A running timer started by a Clock. Destroying it stops it.
class ClockTimer {
public:
    virtual ~ClockTimer() = default;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
};
