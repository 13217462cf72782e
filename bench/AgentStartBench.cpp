// Time from starting BoardAgent to "Plug=1" in its config.ini, with VirtualBoard plugged in:
// how long a keyboard present at start takes to show as connected to the other programs. Run it
// under tests/e2e/run-under-xvfb. Argument 0 starts each time without settings (a first start,
// which also creates the settings tree); 1 starts with the settings an earlier start left.
#include "bench/QuietSpawn.h"
#include "platform/base/Path.h"
#include "platform/system/PrivateProfile.h"
#include "settings/UserFolder.h"

#include <X11/Xlib.h>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr auto kTimeout = std::chrono::seconds(10);

void Stop(pid_t pid) {
    if (pid > 0) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
}

template <typename Condition>
bool WaitFor(Condition condition) {
    const auto deadline = Clock::now() + kTimeout;
    while (!condition()) {
        if (Clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

// Folders of the benchmark's own and VirtualBoard plugged in for its whole run.
class Sandbox {
public:
    Sandbox() {
        root_ = fs::temp_directory_path() / ("agent-start-bench-" + std::to_string(getpid()));
        for (const char* sub : {"config", "etc", "run"}) {
            fs::create_directories(root_ / sub);
        }
        fs::permissions(root_ / "run", fs::perms::owner_all, fs::perm_options::replace);
        setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
        setenv("XDG_CONFIG_DIRS", (root_ / "etc").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (root_ / "run").c_str(), 1);
        board_ = bench::quiet_spawn(
            {VIRTUAL_BOARD, "--control", (root_ / "run/board.ctl").string(), "--firmware", "0021"});
        ready_ = WaitFor([&] { return fs::exists(root_ / "run/board.ctl"); });
    }
    ~Sandbox() {
        Stop(board_);
        fs::remove_all(root_);
    }
    bool Ready() const { return ready_ && board_ > 0; }
    // Removes the settings tree (a first start) or only marks the keyboard absent.
    void Prepare(bool keep_settings) {
        if (!keep_settings) {
            fs::remove_all(root_ / "config");
            fs::create_directories(root_ / "config");
        } else {
            platform::profile::write_int(settings::ConfigFilePath(), u"Setting", u"Plug", 0);
        }
    }

private:
    fs::path root_;
    pid_t board_ = -1;
    bool ready_ = false;
};

int32_t Plug() {
    const std::u16string file = platform::path::join(
        platform::path::join(platform::path::from_native(std::getenv("XDG_CONFIG_HOME")),
                             u"Halvra Customize Software"),
        u"MECHANICAL/config.ini");
    return platform::profile::read_int(file, u"Setting", u"Plug", 0);
}

void BM_StartToPlug(benchmark::State& state) {
    // A desktop always has clients. Without one held here the X server would reset each time an
    // agent closes, and the next agent would wait for that reset, which no desktop does.
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        state.SkipWithError("needs an X11 display (run under tests/e2e/run-under-xvfb)");
        return;
    }
    const std::unique_ptr<Display, int (*)(Display*)> held(display, XCloseDisplay);
    Sandbox sandbox;
    if (!sandbox.Ready()) {
        state.SkipWithError("VirtualBoard did not start");
        return;
    }
    if (state.range(0) != 0) {
        // An untimed first start leaves the settings the timed starts find.
        sandbox.Prepare(false);
        const pid_t first = bench::quiet_spawn({BOARD_AGENT});
        const bool plugged = WaitFor([] { return Plug() == 1; });
        Stop(first);
        if (!plugged) {
            state.SkipWithError("the agent did not write Plug=1");
            return;
        }
    }
    std::vector<double> samples;
    for (auto _ : state) {
        sandbox.Prepare(state.range(0) != 0);
        const auto begun = Clock::now();
        const pid_t agent = bench::quiet_spawn({BOARD_AGENT});
        const bool plugged = WaitFor([] { return Plug() == 1; });
        samples.push_back(std::chrono::duration<double, std::milli>(Clock::now() - begun).count());
        Stop(agent);
        if (!plugged) {
            state.SkipWithError("the agent did not write Plug=1");
            return;
        }
    }
    std::sort(samples.begin(), samples.end());
    state.counters["median_ms"] = samples[samples.size() / 2];
    state.counters["p90_ms"] = samples[samples.size() * 9 / 10];
}
BENCHMARK(BM_StartToPlug)->Arg(0)->Arg(1)->Iterations(21)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
