#include "plugin/FrameAnimator.h"

#include "platform/window/Dispatch.h"
#include "suite/Messages.h"

#include <algorithm>
#include <chrono>

namespace {

// A frame without a usable delay is shown this long, so the thread never spins.
constexpr int kShortestDelayMs = 20;

} // namespace

CFrameAnimator::~CFrameAnimator() {
    Stop();
}

void CFrameAnimator::Start(platform::WindowHandle window, std::vector<int> delays_ms) {
    Stop();
    if (delays_ms.size() < 2) {
        return;
    }
    window_ = window;
    delays_ms_ = std::move(delays_ms);
    active_ = 0;
    stop_ = false;
    thread_ = std::thread([this] { Run(); });
}

void CFrameAnimator::Stop() {
    if (!thread_.joinable()) {
        return;
    }
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    stop_signal_.notify_all();
    thread_.join();
}

void CFrameAnimator::Run() {
    const int count = static_cast<int>(delays_ms_.size());
    while (!WaitOrStop(delays_ms_[static_cast<size_t>(active_.load())])) {
        active_ = (active_.load() + 1) % count;
        platform::post_message(window_, suite::kMsgNextFrame,
                               static_cast<uint64_t>(active_.load()));
    }
}

// Frame pacing is for the eye: it runs on real time, so that it never moves a test's clock.
bool CFrameAnimator::WaitOrStop(int delay_ms) {
    std::unique_lock lock(mutex_);
    const auto delay = std::chrono::milliseconds(std::max(delay_ms, kShortestDelayMs));
    return stop_signal_.wait_for(lock, delay, [this] { return stop_; });
}
