#pragma once

#include "platform/window/Message.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

// The thread that drives an animation: it waits each frame's delay (or until stopped), makes the
// next frame active, the first after the last, and posts suite::kMsgNextFrame to the window,
// whose own thread draws the active frame.
class CFrameAnimator {
public:
    CFrameAnimator() = default;
    ~CFrameAnimator();
    CFrameAnimator(const CFrameAnimator&) = delete;
    CFrameAnimator& operator=(const CFrameAnimator&) = delete;

    // Starts the thread for frames with these delays (milliseconds); nothing for fewer than two.
    void Start(platform::WindowHandle window, std::vector<int> delays_ms);
    // Tells the thread to stop and waits for it to end.
    void Stop();

    int ActiveFrame() const { return active_.load(); }
    bool Running() const { return thread_.joinable(); }

private:
    void Run();
    // Waits the delay or until stopped; true when stopped.
    bool WaitOrStop(int delay_ms);

    platform::WindowHandle window_{};
    std::vector<int> delays_ms_;
    std::atomic<int> active_{0};
    std::mutex mutex_;
    std::condition_variable stop_signal_;
    bool stop_ = false;
    std::thread thread_;
};
