#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

using Display = struct _XDisplay;

namespace platform::foreground {

// Follows the window manager's announcement of the active window as it happens: a change of
// _NET_ACTIVE_WINDOW on the root window, seen on a connection and a thread of its own.
class ForegroundWatch {
public:
    // Starts following when the display has a window manager that announces the active window
    // (the root window carries _NET_ACTIVE_WINDOW or lists it in _NET_SUPPORTED); nothing
    // otherwise, and the caller has to look for itself. changed runs on the watch's thread.
    static std::unique_ptr<ForegroundWatch> start(std::function<void()> changed);
    ~ForegroundWatch();
    ForegroundWatch(const ForegroundWatch&) = delete;
    ForegroundWatch& operator=(const ForegroundWatch&) = delete;

private:
    ForegroundWatch(Display* display, unsigned long active_atom, std::function<void()> changed);
    void run();
    void take_events();

    Display* display_;
    std::atomic<bool> lost_ = false;
    unsigned long active_atom_;
    std::function<void()> changed_;
    int stop_fds_[2] = {-1, -1};
    std::thread thread_;
};

} // namespace platform::foreground
