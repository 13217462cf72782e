/*
 * Runs a program with its standard output on a pipe and reads that output line by line. The
 * constructor spawns the child, read_line and wait_for_line pull and buffer its output, wait reaps
 * it, and the destructor kills and reaps a child not seen to end. buffer_ carries partial lines
 * between reads, and ended_ marks a reaped child so it is neither waited on nor killed again.
 */
#include "ChildProcess.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Passed to posix_spawn so the child inherits the test process's environment.
extern char** environ;

ChildProcess::ChildProcess(const std::vector<std::string>& arguments) {
    int pipe_ends[2];
    // Both pipe ends close on exec, but dup2 gives the child its stdout copy without that flag, so
    // the child holds the write end only as standard output. On failure, pid_ and output_ stay -1.
    if (pipe2(pipe_ends, O_CLOEXEC) != 0) {
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
    std::vector<char*> argv;
    for (const auto& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    // argv[0] is used as the path exactly as given, with no PATH search.
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        pid_ = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    // The parent drops its write end so that read sees end of output once the child's stdout
    // closes.
    close(pipe_ends[1]);
    output_ = pipe_ends[0];
}

ChildProcess::~ChildProcess() {
    if (pid_ > 0 && !ended_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (output_ >= 0) {
        close(output_);
    }
}

std::optional<std::string> ChildProcess::read_line(int timeout_ms) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;) {
        // Whole lines already buffered are returned without touching the pipe. Text after the last
        // newline waits for more output and is never returned if the output ends.
        if (const size_t end = buffer_.find('\n'); end != std::string::npos) {
            std::string line = buffer_.substr(0, end);
            buffer_.erase(0, end + 1);
            return line;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd fd{output_, POLLIN, 0};
        if (left.count() <= 0 || poll(&fd, 1, static_cast<int>(left.count())) <= 0) {
            return std::nullopt;
        }
        char chunk[512];
        const ssize_t count = read(output_, chunk, sizeof chunk);
        if (count <= 0) {
            return std::nullopt;
        }
        buffer_.append(chunk, static_cast<size_t>(count));
    }
}

bool ChildProcess::wait_for_line(std::string_view line, int timeout_ms) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (std::chrono::steady_clock::now() < deadline) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        const auto next = read_line(static_cast<int>(left.count()));
        if (!next) {
            return false;
        }
        // Lines that do not match are consumed and lost to later reads.
        if (*next == line) {
            return true;
        }
    }
    return false;
}

int ChildProcess::wait(int timeout_ms) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (pid_ > 0 && !ended_) {
        int status = 0;
        // WNOHANG keeps the check from blocking, so the deadline is tested every 5 ms. A child
        // ended by a signal yields -1.
        const pid_t done = waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            ended_ = true;
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return -1;
}
