#include "platform/system/ShutdownWatch.h"

#include "platform/base/Log.h"

#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <unistd.h>

namespace platform {
namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
// The bytes written into the pipe: a signal's number, or these.
constexpr char kDisplayLost = 0;
constexpr char kStop = -1;

// Made once and kept for the process: a signal handler may write into it at any moment.
int g_pipe[2] = {-1, -1};
std::atomic<bool> g_display_lost = false;

void write_byte(char byte) {
    if (g_pipe[1] >= 0) {
        [[maybe_unused]] const auto written = ::write(g_pipe[1], &byte, 1);
    }
}

void on_signal(int number) {
    const int saved = errno;
    write_byte(static_cast<char>(number));
    errno = saved;
}

void set_handlers(void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int number : kSignals) {
        sigaction(number, &action, nullptr);
    }
}

} // namespace

ShutdownWatch::ShutdownWatch(Handler end_request) : end_request_(std::move(end_request)) {
    if (g_pipe[0] < 0 && ::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        log::warning("shutdown: no pipe; signals keep their default meaning");
        return;
    }
    // What a watch before this one left unread is not this watch's business.
    char stale[64];
    while (::read(g_pipe[0], stale, sizeof stale) > 0) {
    }
    set_handlers(on_signal);
    if (g_display_lost) {
        write_byte(kDisplayLost);
    }
    thread_ = std::thread([this] { run(); });
}

ShutdownWatch::~ShutdownWatch() {
    set_handlers(SIG_DFL);
    if (thread_.joinable()) {
        write_byte(kStop);
        thread_.join();
    }
}

void ShutdownWatch::display_lost() {
    g_display_lost = true;
    write_byte(kDisplayLost);
}

// The first cause asks for the end; the thread then only waits for its own stop, so that a
// second signal or a second broken connection changes nothing.
void ShutdownWatch::run() {
    bool asked = false;
    pollfd watched{g_pipe[0], POLLIN, 0};
    for (;;) {
        if (::poll(&watched, 1, -1) < 0 && errno != EINTR) {
            return;
        }
        char byte = 0;
        while (::read(g_pipe[0], &byte, 1) == 1) {
            if (byte == kStop) {
                return;
            }
            if (asked) {
                continue;
            }
            asked = true;
            const Cause cause = byte == kDisplayLost ? Cause::display_lost : Cause::signal;
            log::info(cause == Cause::signal ? "ending on signal " + std::to_string(byte)
                                             : std::string("ending: the X display is gone"));
            end_request_(cause);
        }
    }
}

} // namespace platform
