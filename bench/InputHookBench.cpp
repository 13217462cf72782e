// From a key event injected through XTEST to the window handling the input hook's key message,
// through InputHook.so as the plug-in loads it. Needs an X server: run the program under
// tests/e2e/run-under-xvfb. Each iteration is one key transition; "median_us" is the median of
// the iterations.
#include "platform/base/Path.h"
#include "platform/inputhook/InputHookExports.h"
#include "platform/system/SharedLibrary.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Window.h"
#include "suite/Messages.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

namespace hook = platform::input_hook;

namespace {

class Receiver : public platform::Window {
public:
    Receiver() { create(nullptr, u"bench receiver", {}, false); }
    platform::LResult window_proc(uint32_t message, platform::WParam wparam,
                                  platform::LParam lparam) override {
        if (message == suite::kMsgHookKey) {
            ++keys;
        }
        return Window::window_proc(message, wparam, lparam);
    }
    size_t keys = 0;
};

// Injects one transition and waits until the window has handled its message; a negative time
// when none came within a second.
double TransitionMicroseconds(Display* display, KeyCode code, bool press, Receiver& receiver) {
    const size_t before = receiver.keys;
    const auto start = std::chrono::steady_clock::now();
    XTestFakeKeyEvent(display, code, press, CurrentTime);
    XFlush(display);
    while (receiver.keys == before) {
        if (std::chrono::steady_clock::now() - start > std::chrono::seconds(1)) {
            return -1;
        }
        // Waits as a window's thread does; the receiver's timer ends a wait that nothing ends.
        platform::MessageQueue::current()->wait();
        platform::pump_messages();
    }
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
        .count();
}

// One connection for the whole program: a server whose last client leaves resets itself and
// refuses connections for a moment, which would fail the next run.
Display* BenchDisplay() {
    static Display* display = XOpenDisplay(nullptr);
    return display;
}

void BM_XtestKeyToHookMessage(benchmark::State& state) {
    Display* display = BenchDisplay();
    const auto library = platform::SharedLibrary::load(
        platform::path::join(platform::path::from_native(HALVRA_STAGE_PLUGIN), hook::kLibraryName));
    if (!display || !library || XKeysymToKeycode(display, XK_a) == 0) {
        state.SkipWithError("needs an X11 display and the staged InputHook.so");
        return;
    }
    Receiver receiver;
    receiver.set_timer(1, 250);
    library->function<hook::InstallHookFn>(hook::kInstallHook)(&receiver);
    const KeyCode code = XKeysymToKeycode(display, XK_a);
    std::vector<double> times;
    bool press = true;
    for (auto _ : state) {
        const double us = TransitionMicroseconds(display, code, press, receiver);
        if (us < 0) {
            state.SkipWithError("a key event never reached the window");
            break;
        }
        state.SetIterationTime(us / 1e6);
        times.push_back(us);
        press = !press;
    }
    if (!press) {
        XTestFakeKeyEvent(display, code, False, CurrentTime);
    }
    library->function<hook::RemoveHookFn>(hook::kRemoveHook)();
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    state.counters["median_us"] = times.empty() ? 0 : times[times.size() / 2];
}
BENCHMARK(BM_XtestKeyToHookMessage)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
