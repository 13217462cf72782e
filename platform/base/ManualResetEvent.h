#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace platform {

// An event that stays set until reset; waits measure their time-out on the process clock.
class ManualResetEvent {
public:
    explicit ManualResetEvent(bool initially_set = false) : set_(initially_set) {}
    void set();
    void reset();
    bool is_set() const;
    // Waits until the event is set or timeout_ms pass; true when it is set.
    bool wait(uint32_t timeout_ms);

private:
    mutable std::mutex mutex_;
    std::condition_variable condition_;
    bool set_;
};

} // namespace platform
