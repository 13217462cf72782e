#include "platform/base/Clock.h"

#include <chrono>
#include <thread>

namespace platform {
namespace {

RealClock g_real_clock;
std::atomic<Clock*> g_clock{&g_real_clock};

} // namespace

uint64_t RealClock::now_ms() const {
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

// The keyboard's pauses come one after another, and the scheduler wakes a sleeper some tens of
// microseconds late. Sleep to an absolute deadline just short of the end, then spin only the
// last few tens of microseconds: the pause stays exact without burning the processor.
void RealClock::sleep_ms(uint32_t ms) {
    constexpr auto kSpin = std::chrono::microseconds(30);
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    if (std::chrono::milliseconds(ms) > kSpin) {
        std::this_thread::sleep_until(end - kSpin);
    }
    while (std::chrono::steady_clock::now() < end) {
        std::this_thread::yield();
    }
}

bool RealClock::wait_for(std::condition_variable& condition, std::unique_lock<std::mutex>& lock,
                         uint32_t timeout_ms, const std::function<bool()>& ready) {
    return condition.wait_for(lock, std::chrono::milliseconds(timeout_ms), ready);
}

ManualClock::ManualClock(uint64_t start_ms, uint32_t grace_ms)
    : now_(start_ms), grace_ms_(grace_ms) {}

bool ManualClock::wait_for(std::condition_variable& condition, std::unique_lock<std::mutex>& lock,
                           uint32_t timeout_ms, const std::function<bool()>& ready) {
    const uint64_t deadline = now_.load() + timeout_ms;
    const auto real_end =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(grace_ms_.load());
    while (!ready()) {
        if (now_.load() >= deadline) {
            return false;
        }
        if (std::chrono::steady_clock::now() >= real_end) {
            uint64_t now = now_.load();
            while (now < deadline && !now_.compare_exchange_weak(now, deadline)) {
            }
            return false;
        }
        condition.wait_for(lock, std::chrono::milliseconds(5));
    }
    return true;
}

Clock& current_clock() {
    return *g_clock.load();
}

void set_clock(Clock* clock) {
    g_clock.store(clock ? clock : &g_real_clock);
}

} // namespace platform
