#pragma once

#include "platform/window/Message.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

// The timers of one thread, keyed by window and timer id. Pure bookkeeping: the queue asks it
// which timer is due at a given clock time. A timer fires at most once per period: periods
// that passed while nobody looked are not made up in a burst.
class TimerList {
public:
    // Shortest period; a shorter one (0 included) is raised to it.
    static constexpr uint32_t kMinimumPeriodMs = 10;

    struct Due {
        WindowHandle window;
        uintptr_t id = 0;
    };

    // Starts or restarts the timer; its first expiry is one period after now_ms.
    void set(WindowHandle window, uintptr_t id, uint32_t period_ms, uint64_t now_ms);
    // False when there was no such timer.
    bool kill(WindowHandle window, uintptr_t id);
    void kill_all(WindowHandle window);
    // The earliest timer due at now_ms, rescheduled to its next period; nothing when none is due.
    std::optional<Due> take_due(uint64_t now_ms);
    // The clock time of the earliest expiry, nothing when there are no timers.
    std::optional<uint64_t> next_due() const;
    bool empty() const { return timers_.empty(); }

private:
    struct Timer {
        WindowHandle window;
        uintptr_t id = 0;
        uint32_t period_ms = 0;
        uint64_t due_ms = 0;
    };
    static bool earlier(const Timer& a, const Timer& b) { return a.due_ms < b.due_ms; }
    std::vector<Timer> timers_;
};

} // namespace platform
