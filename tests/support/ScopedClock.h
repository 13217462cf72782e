#pragma once

#include "platform/base/Clock.h"

// Makes a clock the process clock for as long as the guard lives; the real clock comes back when
// it goes, also when a failed assertion ends the test early.
class ScopedClock {
public:
    explicit ScopedClock(platform::Clock& clock) { platform::set_clock(&clock); }
    ~ScopedClock() { platform::set_clock(nullptr); }
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;
};
