#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

// A program started by an end-to-end test, with its standard output read line by line. The
// program is killed when the object goes, unless it ended before.
class ChildProcess {
public:
    explicit ChildProcess(const std::vector<std::string>& arguments);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    // The next line of output; nothing when none came within the time or the output ended.
    std::optional<std::string> read_line(int timeout_ms = 5000);
    // Reads lines until one equals line; false when the time ran out first.
    bool wait_for_line(std::string_view line, int timeout_ms = 5000);
    // Waits for the end of the program and answers its exit status (-1 when killed or when the
    // time ran out).
    int wait(int timeout_ms = 5000);

private:
    pid_t pid_ = -1;
    int output_ = -1;
    std::string buffer_;
    bool ended_ = false;
};
