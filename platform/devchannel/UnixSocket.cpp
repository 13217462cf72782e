/*
 * Wraps the socket calls used by both ends of a virtual device. make_address checks a path before
 * any socket exists, connect_to and listen_at open stream sockets, and the send, receive and wait
 * helpers retry calls cut short by a signal. Callers therefore see only progress, end of stream or
 * a real failure.
 */
#include "platform/devchannel/UnixSocket.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform::devchannel::unix_socket {
namespace {

bool make_address(const std::string& path, sockaddr_un& address) {
    address = {};
    address.sun_family = AF_UNIX;
    // sun_path must hold the path and its NUL, so a path of sizeof(sun_path) bytes or more is
    // refused; an empty path is refused too.
    if (path.empty() || path.size() >= sizeof address.sun_path) {
        return false;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

int new_socket() {
    return socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
}

} // namespace

int connect_to(const std::string& path) {
    sockaddr_un address;
    if (!make_address(path, address)) {
        return -1;
    }
    const int fd = new_socket();
    // When socket itself fails, fd is -1 and is returned as it is.
    if (fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

int listen_at(const std::string& path) {
    const std::string temporary = path + ".new";
    sockaddr_un address;
    if (!make_address(temporary, address)) {
        return -1;
    }
    // A temporary name left behind by an earlier run would make bind fail with the address in use.
    unlink(temporary.c_str());
    const int fd = new_socket();
    if (fd < 0) {
        return -1;
    }
    const bool ok = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                    listen(fd, 8) == 0 && std::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) {
        unlink(temporary.c_str());
        close(fd);
        return -1;
    }
    return fd;
}

bool send_all(int fd, std::span<const uint8_t> bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // A send that returns 0 makes no progress, so it counts as a gone peer instead of looping
        // forever.
        if (n <= 0) {
            return false;
        }
        sent += static_cast<size_t>(n);
    }
    return true;
}

long send_within(int fd, std::span<const uint8_t> bytes, int timeout_ms) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n =
            send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            sent += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK) {
            return -1;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd watched{fd, POLLOUT, 0};
        // Each wait gets only what is left of the deadline. With 100 ms and a peer that frees room
        // after 60 ms, the next wait lasts at most about 40 ms. A poll that times out ends the
        // loop, and the partial count is returned.
        if (left.count() <= 0 || poll(&watched, 1, static_cast<int>(left.count())) == 0) {
            break;
        }
    }
    return static_cast<long>(sent);
}

long receive_some(int fd, std::span<uint8_t> buffer) {
    for (;;) {
        const ssize_t n = recv(fd, buffer.data(), buffer.size(), 0);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        return static_cast<long>(n);
    }
}

bool wait_readable(int fd, int timeout_ms) {
    pollfd watched{fd, POLLIN, 0};
    for (;;) {
        const int n = poll(&watched, 1, timeout_ms);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        return n > 0;
    }
}

} // namespace platform::devchannel::unix_socket
