// Time from starting a program to its first frame on the screen, for DeviceHub (showing a
// registered device's page) and, measured the same way in the same run, xmessage (an Xaw window)
// and zenity --info (GTK) when they are installed. Run it under tests/e2e/run-under-xvfb.
//
// The first frame is the moment the program's newly mapped top-level window first shows pixels
// that differ from what the screen showed there before it started.
#include "bench/QuietSpawn.h"
#include "platform/base/Path.h"
#include "platform/system/PrivateProfile.h"
#include "platform/system/RegistryKey.h"
#include "suite/DeviceRegistry.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kTimeout = std::chrono::seconds(10);

// A registry and settings tree of the benchmark's own, with the keyboard registered and plugged,
// its plug-in folder holding the test page plug-in.
class Sandbox {
public:
    Sandbox() {
        root_ = std::filesystem::temp_directory_path() / ("hub-bench-" + std::to_string(getpid()));
        for (const char* sub : {"config", "etc", "run"}) {
            std::filesystem::create_directories(root_ / sub);
        }
        setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
        setenv("XDG_CONFIG_DIRS", (root_ / "etc").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (root_ / "run").c_str(), 1);
        Register();
    }
    ~Sandbox() { std::filesystem::remove_all(root_); }

private:
    void Register() {
        namespace registry = platform::registry;
        auto key = registry::RegistryKey::create(registry::Root::local_machine,
                                                 suite::DeviceKeyPath(suite::kDeviceKeyName));
        key->set_string(u"Path", platform::path::from_native(PAGE_PLUGIN_FOLDER));
        const auto config = root_ / "config" / platform::path::native(suite::kUserFolderName) /
                            platform::path::native(suite::kDeviceKeyName);
        std::filesystem::create_directories(config);
        platform::profile::write_int(platform::path::from_native((config / "config.ini").string()),
                                     u"Setting", u"Plug", 1);
    }
    std::filesystem::path root_;
};

// What the screen shows, to tell a window's first frame from what was there before.
class Screen {
public:
    explicit Screen(Display* display) : display_(display) {
        const int screen = DefaultScreen(display);
        before_ =
            XGetImage(display, DefaultRootWindow(display), 0, 0,
                      static_cast<unsigned>(DisplayWidth(display, screen)),
                      static_cast<unsigned>(DisplayHeight(display, screen)), AllPlanes, ZPixmap);
    }
    ~Screen() { XDestroyImage(before_); }
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    // True when any pixel of a 9 x 9 grid over the window's area differs from before. Each
    // grid row is read as one line of pixels, to keep a look short.
    bool Changed(const XWindowAttributes& area) const {
        for (int j = 1; j < 10; ++j) {
            if (RowChanged(area, area.y + area.height * j / 10)) {
                return true;
            }
        }
        return false;
    }

private:
    bool RowChanged(const XWindowAttributes& area, int y) const {
        XImage* row = XGetImage(display_, DefaultRootWindow(display_), area.x, y,
                                static_cast<unsigned>(area.width), 1, AllPlanes, ZPixmap);
        bool changed = false;
        for (int i = 1; row && i < 10 && !changed; ++i) {
            const int x = area.width * i / 10;
            changed = XGetPixel(row, x, 0) != XGetPixel(before_, area.x + x, y);
        }
        if (row) {
            XDestroyImage(row);
        }
        return changed;
    }

    Display* display_;
    XImage* before_;
};

// The next top-level window mapped on the screen, or nothing when none came in time.
std::optional<::Window> NextMappedWindow(Display* display, Clock::time_point deadline) {
    while (Clock::now() < deadline) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect) {
                return event.xmap.window;
            }
        }
        usleep(200);
    }
    return std::nullopt;
}

// Seconds from the start of the program to its first frame; nothing on failure.
std::optional<double> TimeToFirstFrame(Display* display, const std::vector<std::string>& command) {
    Screen screen(display);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, True);
    const auto start = Clock::now();
    const pid_t pid = bench::quiet_spawn(command);
    std::optional<double> seconds;
    if (const auto window = pid > 0 ? NextMappedWindow(display, start + kTimeout) : std::nullopt) {
        XWindowAttributes area{};
        XGetWindowAttributes(display, *window, &area);
        while (Clock::now() - start < kTimeout && !screen.Changed(area)) {
        }
        seconds = std::chrono::duration<double>(Clock::now() - start).count();
    }
    XSelectInput(display, DefaultRootWindow(display), NoEventMask);
    if (pid > 0) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    XSync(display, True);
    usleep(50000); // the screen settles after the window is gone
    return seconds;
}

void MeasureStart(benchmark::State& state, const std::vector<std::string>& command) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        state.SkipWithError("needs an X11 display (run under tests/e2e/run-under-xvfb)");
        return;
    }
    std::vector<double> times;
    for (auto _ : state) {
        const auto seconds = TimeToFirstFrame(display, command);
        if (!seconds) {
            state.SkipWithError("the program showed no window");
            break;
        }
        state.SetIterationTime(*seconds);
        times.push_back(*seconds * 1000);
    }
    XCloseDisplay(display);
    if (!times.empty()) {
        std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
        state.counters["median_ms"] = times[times.size() / 2];
    }
}

bool Installed(const char* program) {
    const std::string command = std::string("command -v ") + program + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

void BM_DeviceHubStart(benchmark::State& state) {
    Sandbox sandbox;
    MeasureStart(state, {DEVICE_HUB});
}

void BM_XmessageStart(benchmark::State& state) {
    if (!Installed("xmessage")) {
        state.SkipWithError("xmessage is not installed (package x11-utils)");
        return;
    }
    MeasureStart(state, {"xmessage", "-center", "No device is available."});
}

void BM_ZenityStart(benchmark::State& state) {
    if (!Installed("zenity")) {
        state.SkipWithError("zenity is not installed");
        return;
    }
    MeasureStart(state, {"zenity", "--info", "--text=No device is available."});
}

} // namespace

BENCHMARK(BM_DeviceHubStart)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmessageStart)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZenityStart)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
