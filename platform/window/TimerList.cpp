/*
 * Keeps timers in an unsorted vector and scans it for the earliest due time on each query, so
 * every call costs time in proportion to the number of timers.
 */
#include "platform/window/TimerList.h"

#include <algorithm>

namespace platform {

void TimerList::set(WindowHandle window, uintptr_t id, uint32_t period_ms, uint64_t now_ms) {
    const uint32_t period = std::max(period_ms, kMinimumPeriodMs);
    // Removing first means a restart replaces the timer instead of adding a second one.
    kill(window, id);
    timers_.push_back(Timer{window, id, period, now_ms + period});
}

bool TimerList::kill(WindowHandle window, uintptr_t id) {
    const auto found = std::find_if(timers_.begin(), timers_.end(), [&](const Timer& timer) {
        return timer.window == window && timer.id == id;
    });
    if (found == timers_.end()) {
        return false;
    }
    timers_.erase(found);
    return true;
}

void TimerList::kill_all(WindowHandle window) {
    std::erase_if(timers_, [&](const Timer& timer) { return timer.window == window; });
}

std::optional<TimerList::Due> TimerList::take_due(uint64_t now_ms) {
    const auto earliest = std::min_element(timers_.begin(), timers_.end(), earlier);
    // Only one timer per call; callers drain several due timers by calling again.
    if (earliest == timers_.end() || earliest->due_ms > now_ms) {
        return std::nullopt;
    }
    // Keep the cadence of the period, but skip the periods that were missed altogether.
    earliest->due_ms += earliest->period_ms;
    if (earliest->due_ms <= now_ms) {
        earliest->due_ms = now_ms + earliest->period_ms;
    }
    return Due{earliest->window, earliest->id};
}

std::optional<uint64_t> TimerList::next_due() const {
    if (timers_.empty()) {
        return std::nullopt;
    }
    return std::min_element(timers_.begin(), timers_.end(), earlier)->due_ms;
}

} // namespace platform
