#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>

// Time for the whole program. Code reads time, sleeps and waits through the process clock, so
// tests can install a ManualClock: a 2000 ms timer or a 20 ms device pause then costs no real
// time.
namespace platform {

class Clock {
public:
    virtual ~Clock() = default;
    // Monotonic milliseconds since an arbitrary start.
    virtual uint64_t now_ms() const = 0;
    // The 32-bit tick count that wraps after 49.7 days.
    uint32_t tick_count() const { return static_cast<uint32_t>(now_ms()); }
    virtual void sleep_ms(uint32_t ms) = 0;
    // Waits on the condition until ready() holds or timeout_ms of this clock's time have passed.
    // The lock guards the state ready() reads. Returns ready().
    virtual bool wait_for(std::condition_variable& condition, std::unique_lock<std::mutex>& lock,
                          uint32_t timeout_ms, const std::function<bool()>& ready) = 0;
};

class RealClock final : public Clock {
public:
    uint64_t now_ms() const override;
    void sleep_ms(uint32_t ms) override;
    bool wait_for(std::condition_variable& condition, std::unique_lock<std::mutex>& lock,
                  uint32_t timeout_ms, const std::function<bool()>& ready) override;
};

// A clock that moves only when told to or when the code sleeps. A wait gives other threads a
// short real-time grace to make it ready (a device answering on its own thread); when they do
// not, the clock jumps to the deadline and the wait times out.
class ManualClock final : public Clock {
public:
    explicit ManualClock(uint64_t start_ms = 1000, uint32_t grace_ms = 500);
    uint64_t now_ms() const override { return now_.load(); }
    void sleep_ms(uint32_t ms) override { advance(ms); }
    bool wait_for(std::condition_variable& condition, std::unique_lock<std::mutex>& lock,
                  uint32_t timeout_ms, const std::function<bool()>& ready) override;
    void advance(uint64_t ms) { now_ += ms; }
    void set_grace_ms(uint32_t grace_ms) { grace_ms_ = grace_ms; }

private:
    std::atomic<uint64_t> now_;
    std::atomic<uint32_t> grace_ms_;
};

// The process clock (a RealClock unless a test installed another one).
Clock& current_clock();
// Installs a clock for the process; nullptr restores the real clock. The caller keeps it alive.
void set_clock(Clock* clock);

} // namespace platform
