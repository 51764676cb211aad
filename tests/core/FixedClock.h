#pragma once
// Holds the game clock at a chosen time while it lives.
#include "core/QuillonTime.h"

class FixedClock {
public:
    explicit FixedClock(double seconds) : _seconds(seconds) {
        QuillonUtils::Time::SetClock([this] { return _seconds; });
    }
    ~FixedClock() { QuillonUtils::Time::SetClock(nullptr); }
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;

    void Set(double seconds) { _seconds = seconds; }
    void Advance(double seconds) { _seconds += seconds; }

private:
    double _seconds;
};
