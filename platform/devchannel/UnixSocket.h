#pragma once

#include <cstdint>
#include <span>
#include <string>

// Small helpers over Unix-domain stream sockets, shared by both ends of a virtual device.
namespace platform::devchannel::unix_socket {

// A connected socket, or -1.
int connect_to(const std::string& path);
// A socket listening at path, or -1. The socket is bound under a temporary name and renamed
// into place once it listens, so a watcher of the folder never sees a socket it cannot reach.
int listen_at(const std::string& path);
// Writes all bytes (never raising SIGPIPE); false when the peer is gone.
bool send_all(int fd, std::span<const uint8_t> bytes);
// Writes as many bytes as the peer takes before timeout_ms of real time have passed, without
// ever blocking longer (never raising SIGPIPE). The count written, or -1 when the peer is gone.
long send_within(int fd, std::span<const uint8_t> bytes, int timeout_ms);
// Reads what is available into buffer: the count, 0 at end of stream, -1 on error.
long receive_some(int fd, std::span<uint8_t> buffer);
// Waits up to timeout_ms of real time for fd to become readable.
bool wait_readable(int fd, int timeout_ms);

} // namespace platform::devchannel::unix_socket
