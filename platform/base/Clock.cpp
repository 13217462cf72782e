#include "platform/base/Clock.h"

#include <cerrno>
#include <chrono>
#include <ctime>
#include <sys/prctl.h>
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
// microseconds late. Sleep to an absolute deadline on the monotonic clock just short of the end
// (a relative sleep would add the time lost before it), then spin only the last few tens of
// microseconds: the pause stays exact without burning the processor.
void RealClock::sleep_ms(uint32_t ms) {
    constexpr long kSpinNs = 30'000;
    // The kernel may delay a sleeper's wake-up by its timer slack (50 us by default) to batch
    // wake-ups; a thread that sleeps for pauses wants it small.
    static thread_local const bool slack_set = ::prctl(PR_SET_TIMERSLACK, 1000UL) == 0;
    (void)slack_set;
    timespec end{};
    ::clock_gettime(CLOCK_MONOTONIC, &end);
    const long long end_ns = end.tv_sec * 1'000'000'000LL + end.tv_nsec + ms * 1'000'000LL;
    const long long wake_ns = end_ns - kSpinNs;
    const timespec wake{static_cast<time_t>(wake_ns / 1'000'000'000),
                        static_cast<long>(wake_ns % 1'000'000'000)};
    while (::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &wake, nullptr) == EINTR) {
    }
    for (timespec now{};;) {
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        if (now.tv_sec * 1'000'000'000LL + now.tv_nsec >= end_ns) {
            return;
        }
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
