/*
 * A mutex-guarded flag paired with a condition variable: set wakes every waiter, and the flag
 * stays true until reset.
 */
#include "platform/base/ManualResetEvent.h"

#include "platform/base/Clock.h"

namespace platform {

void ManualResetEvent::set() {
    {
        std::lock_guard lock(mutex_);
        set_ = true;
    }
    condition_.notify_all();
}

void ManualResetEvent::reset() {
    std::lock_guard lock(mutex_);
    set_ = false;
}

bool ManualResetEvent::is_set() const {
    std::lock_guard lock(mutex_);
    return set_;
}

bool ManualResetEvent::wait(uint32_t timeout_ms) {
    std::unique_lock lock(mutex_);
    // The predicate is checked first, so a wait on an event already set returns true at once.
    return current_clock().wait_for(condition_, lock, timeout_ms, [this] { return set_; });
}

} // namespace platform
