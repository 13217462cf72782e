/*
 * Implements NodeIo on real hidraw nodes with open, read, write and the hidraw ioctls, each
 * retried while a signal interrupts it. The single instance is a function-local static shared by
 * every caller of system_node_io.
 */
#include "platform/devchannel/NodeIo.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <linux/hidraw.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace platform::devchannel {
namespace {

class SystemNodeIo final : public NodeIo {
public:
    int open_node(const std::string& path) override {
        // Opened non-blocking, so reads and writes return EAGAIN instead of waiting on a quiet or
        // busy device.
        return open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    }
    void close_node(int fd) override { close(fd); }
    long read_report(int fd, std::span<uint8_t> buffer) override {
        return retry([&] { return read(fd, buffer.data(), buffer.size()); });
    }
    // The node is non-blocking: a device whose queue is full answers EAGAIN, and the write
    // waits for room only until its deadline.
    bool write_output(int fd, std::span<const uint8_t> report) override {
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(kWriteDeadlineMs);
        for (;;) {
            const long n = retry([&] { return write(fd, report.data(), report.size()); });
            // Returns on success or on any error other than a full queue; a short write counts as
            // failure.
            if (n >= 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
                return n == static_cast<long>(report.size());
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd watched{fd, POLLOUT, 0};
            // Waits for room only for the time left; a timeout, poll error or passed deadline
            // fails the write after roughly kWriteDeadlineMs.
            if (left.count() <= 0 || poll(&watched, 1, static_cast<int>(left.count())) <= 0) {
                return false;
            }
        }
    }
    bool set_feature(int fd, std::span<const uint8_t> report) override {
        // HIDIOCSFEATURE carries the length, report number included, in its request code.
        const long n =
            retry([&] { return ioctl(fd, HIDIOCSFEATURE(report.size()), report.data()); });
        return n >= 0;
    }
    long get_feature(int fd, std::span<uint8_t> buffer) override {
        return retry([&] { return ioctl(fd, HIDIOCGFEATURE(buffer.size()), buffer.data()); });
    }
    long get_input(int fd, std::span<uint8_t> buffer) override {
        return retry([&] { return ioctl(fd, HIDIOCGINPUT(buffer.size()), buffer.data()); });
    }

private:
    template <typename Call>
    static long retry(Call call) {
        for (;;) {
            const long n = static_cast<long>(call());
            // Loops only on EINTR; every other result, EAGAIN included, is returned with errno
            // left for the caller.
            if (n >= 0 || errno != EINTR) {
                return n;
            }
        }
    }
};

} // namespace

NodeIo& system_node_io() {
    static SystemNodeIo io;
    return io;
}

} // namespace platform::devchannel
