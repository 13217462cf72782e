#pragma once

#include <atomic>
#include <functional>
#include <map>

// A poll loop over file descriptors, run by one thread. Handlers are added before the loop runs
// or from handlers on the loop's thread; quit() may be called from any thread.
namespace platform::devchannel {

class EventLoop {
public:
    using Handler = std::function<void(short revents)>;

    EventLoop();
    ~EventLoop();
    EventLoop(const EventLoop&) = delete;
    EventLoop& operator=(const EventLoop&) = delete;

    // Watches fd for input (and hang-up or error, reported through revents).
    void add(int fd, Handler handler);
    void remove(int fd);
    // Runs until quit(); a quit() before run() makes run() return at once.
    void run();
    void quit();
    // Allows run() again after a quit().
    void rearm();

private:
    int wake_fd_ = -1;
    std::atomic<bool> quit_{false};
    std::map<int, Handler> handlers_;
};

} // namespace platform::devchannel
