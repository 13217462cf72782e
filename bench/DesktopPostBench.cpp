// Round trip of a posted message: to a window of another thread and back, and to a window of
// another program on the X11 display and back (halvra-listen forwards each message).
#include "platform/desktop/Desktop.h"
#include "platform/window/Dispatch.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/MessageNumbers.h"
#include "platform/window/Window.h"

#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// Passed to posix_spawn so halvra-listen starts with this program's environment, the display
// setting included.
extern char** environ;

using namespace platform;

namespace {

// One message number serves as both the ping and its reply, so the receiver and the echo both key
// on it.
constexpr uint32_t kPing = msg::user + 1;

// Counts the replies that reach it.
class Receiver : public Window {
public:
    LResult window_proc(uint32_t message, WParam wparam, LParam lparam) override {
        if (message == kPing) {
            ++replies;
        }
        return Window::window_proc(message, wparam, lparam);
    }
    int replies = 0;
};

// Answers every ping by posting it back to the window named in wparam.
class Echo : public Window {
public:
    LResult window_proc(uint32_t message, WParam wparam, LParam lparam) override {
        if (message == kPing) {
            // wparam carries the handle of the window that pinged; the reply goes there with the
            // same wparam and lparam.
            post_message(WindowHandle{wparam}, kPing, wparam, lparam);
        }
        return Window::window_proc(message, wparam, lparam);
    }
};

// Times each round trip and reports the median in microseconds.
template <typename Post>
void measure(benchmark::State& state, Receiver& receiver, Post post) {
    std::vector<double> trips;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // Taken before posting so that only a reply arriving after this post ends the wait; the
        // loop below handles messages until the count reaches it.
        const int expected = receiver.replies + 1;
        post();
        run_message_loop_until([&] { return receiver.replies >= expected; });
        trips.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());
    }
    // A partial sort is enough for the median: with 21 trips, trips[10] ends up holding the 11th
    // smallest value. With no trips the counter is 0.
    std::nth_element(trips.begin(), trips.begin() + trips.size() / 2, trips.end());
    state.counters["median_us"] = trips.empty() ? 0 : trips[trips.size() / 2];
}

void BM_InProcessPostRoundTrip(benchmark::State& state) {
    desktop::set_backend(nullptr);
    Receiver receiver;
    receiver.create(nullptr, u"BENCH_A", Rect{});
    // The echo window is made and served on the other thread; its handle is published through this
    // atomic, and zero means not ready yet, which the loop below spins on.
    std::atomic<uint64_t> echo_handle{0};
    std::thread other([&] {
        Echo echo;
        echo.create(nullptr, u"BENCH_B", Rect{});
        // Ends that thread's message loop once the window is destroyed, so the close posted after
        // measuring lets join return.
        echo.set_quit_on_destroy(true);
        echo_handle = echo.handle().value;
        run_message_loop();
    });
    while (!echo_handle) {
        std::this_thread::yield();
    }
    const WindowHandle echo{echo_handle};
    // Puts the receiver's handle in wparam so Echo knows where to reply.
    measure(state, receiver, [&] { post_message(echo, kPing, receiver.handle().value, -1); });
    post_message(echo, msg::close);
    other.join();
}

void BM_CrossProgramPostRoundTrip(benchmark::State& state) {
    if (!desktop::use_x11()) {
        state.SkipWithError("needs an X11 display");
        return;
    }
    Receiver receiver;
    receiver.create(nullptr, u"BENCH_A", Rect{});
    const char* argv[] = {HALVRA_LISTEN, "--quiet", "--forward", "BENCH_A", "BENCH_B", nullptr};
    pid_t listener = 0;
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn(&listener, argv[0], &quiet, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&quiet);
    WindowHandle other;
    // Polls for the forwarding window for up to 500 x 10 ms, five seconds in all.
    for (int i = 0; i < 500 && !other; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        other = desktop::find_window(u"BENCH_B");
    }
    if (!other) {
        state.SkipWithError("halvra-listen did not start");
    } else {
        measure(state, receiver, [&] { desktop::post(other, kPing, 0, -1); });
    }
    // The listener is stopped and reaped whether or not any trips were measured.
    kill(listener, SIGTERM);
    waitpid(listener, nullptr, 0);
    receiver.destroy();
    desktop::set_backend(nullptr);
}

} // namespace

BENCHMARK(BM_InProcessPostRoundTrip)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CrossProgramPostRoundTrip)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
