#pragma once

#include <utility>

#include "observable_base.h"

// A value that screens read and re-render from. Setting an equal value emits nothing, so screens
// re-render only on real change.
template <typename T>
class Observable : public ObservableBase {
public:
    explicit Observable(T initial = T{}) : _value(std::move(initial)) {}

    const T& value() const { return _value; }
    const T& operator()() const { return _value; }

    void set(T newValue) {
        if (_value == newValue) {
            return;
        }
        _value = std::move(newValue);
        emit changed();
    }

private:
    T _value;
};
