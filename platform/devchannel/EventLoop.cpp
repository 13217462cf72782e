/*
 * Runs a poll loop over a wake eventfd plus each registered descriptor, dispatching readiness to
 * the handler stored for that descriptor. quit() sets a flag and writes to the eventfd so a
 * blocked poll returns. rearm() drains that count and clears the flag so run() can start again.
 */
#include "platform/devchannel/EventLoop.h"

#include <cerrno>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <vector>

namespace platform::devchannel {

EventLoop::EventLoop() : wake_fd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

EventLoop::~EventLoop() {
    if (wake_fd_ >= 0) {
        close(wake_fd_);
    }
}

void EventLoop::add(int fd, Handler handler) {
    handlers_[fd] = std::move(handler);
}

void EventLoop::remove(int fd) {
    handlers_.erase(fd);
}

void EventLoop::run() {
    while (!quit_.load()) {
        // The set is rebuilt every round, so descriptors added or removed by handlers take effect
        // at the next poll.
        std::vector<pollfd> fds{{wake_fd_, POLLIN, 0}};
        for (const auto& [fd, handler] : handlers_) {
            fds.push_back({fd, POLLIN, 0});
        }
        if (poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;
        }
        for (size_t i = 1; i < fds.size() && !quit_.load(); ++i) {
            // A handler may have removed this descriptor or others during this round.
            const auto it = handlers_.find(fds[i].fd);
            if (fds[i].revents != 0 && it != handlers_.end()) {
                // Copied before the call, since the handler may remove its own descriptor and so
                // destroy the stored function.
                Handler handler = it->second;
                handler(fds[i].revents);
            }
        }
    }
}

void EventLoop::quit() {
    quit_.store(true);
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = write(wake_fd_, &one, sizeof one);
}

void EventLoop::rearm() {
    uint64_t count = 0;
    [[maybe_unused]] const ssize_t got = read(wake_fd_, &count, sizeof count);
    quit_.store(false);
}

} // namespace platform::devchannel
