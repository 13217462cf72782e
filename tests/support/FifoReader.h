#pragma once

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <unistd.h>

// The read end of a FIFO, open before any writer comes (a writer that will not wait for a
// reader finds one), with room for a whole small file in the pipe, so that the writer can run
// on the test's own thread and the bytes are read afterwards.
class FifoReader {
public:
    explicit FifoReader(const std::string& path)
        : fd_(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {
        if (fd_ >= 0) {
            ::fcntl(fd_, F_SETPIPE_SZ, 1 << 20);
        }
    }
    ~FifoReader() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    FifoReader(const FifoReader&) = delete;
    FifoReader& operator=(const FifoReader&) = delete;

    bool open() const { return fd_ >= 0; }
    // What the writers have written and left in the pipe.
    std::string Take() {
        std::string bytes;
        char buffer[65536];
        ssize_t got = 0;
        while ((got = ::read(fd_, buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR)) {
            bytes.append(buffer, got > 0 ? static_cast<size_t>(got) : 0);
        }
        return bytes;
    }

private:
    int fd_ = -1;
};
