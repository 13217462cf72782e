// The agent's handling of the keyboard's event reports on the real clock, report by report:
// from the report arriving on the channel's thread, through the hand-off to the window thread,
// to the end of the 0x656 handler there, for events that need no device query. The figures are
// the 50th and 90th percentiles of those times over every report of a run.
#include "platform/system/PrivateProfile.h"
#include "platform/window/MessageLoop.h"
#include "settings/Defaults.h"
#include "settings/ProfileFile.h"
#include "settings/UserFolder.h"
#include "suite/Messages.h"
#include "suite/Titles.h"
#include "tests/support/PeerWindow.h"
#include "tests/support/ScopedChannel.h"
#include "tests/support/TestHidWnd.h"
#include "tests/support/VirtualBoardBackend.h"
#include "tests/support/XdgSandbox.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// The agent window, noting when it has finished handling a device event.
class TimedAgent : public TestHidWnd {
public:
    platform::LResult window_proc(uint32_t message, platform::WParam wparam,
                                  platform::LParam lparam) override {
        const platform::LResult result = TestHidWnd::window_proc(message, wparam, lparam);
        if (message == suite::kMsgDeviceEvent) {
            handled_at = std::chrono::steady_clock::now();
            handled = true;
        }
        return result;
    }
    std::chrono::steady_clock::time_point handled_at;
    bool handled = false;
};

struct Agent {
    Agent() {
        settings::PrepareUserFolders();
        auto profile = std::make_unique<tagPROFILE_DATA>();
        settings::ResetProfileData(*profile);
        profile->keys[32].kind = KeyKind::function; // matrix position 30
        profile->keys[32].functionCode = 0x195;
        settings::WriteProfile(u"Profile 1", *profile);
        hub.create(nullptr, suite::kHubTitle, {});
        page.create(&hub, suite::kSettingsPageTitle, {});
        window.CreateAgentWindow();
        platform::pump_messages();
    }

    // Delivers the report as the channel does and handles what it posted.
    void Deliver(const std::array<uint8_t, 9>& report) {
        backend->Inject(report);
        platform::pump_messages();
    }

    virtualboard::VirtualKeyboard keyboard{0x0021};
    VirtualBoardBackend* backend = new VirtualBoardBackend(keyboard);
    XdgSandbox sandbox;
    ScopedChannel channel{std::unique_ptr<VirtualBoardBackend>(backend)};
    PeerWindow hub;
    platform::Window page;
    TimedAgent window;
};

using Report = std::array<uint8_t, 9>;

// Sends each report from a thread of its own, as the channel delivers them, while the window
// thread runs its loop; sets the percentiles of the times from sending to handled, in
// microseconds.
void MeasureReports(benchmark::State& state, Agent& agent,
                    const std::function<Report(int)>& report_of) {
    using Clock = std::chrono::steady_clock;
    // The sending thread sleeps until asked, so it takes no processor from the window thread.
    std::mutex mutex;
    std::condition_variable asked;
    int requested = 0;
    bool stop = false;
    std::atomic<Clock::rep> sent_at{0};
    std::thread channel([&] {
        for (int sent = 0;;) {
            std::unique_lock lock(mutex);
            asked.wait(lock, [&] { return stop || requested > sent; });
            if (stop) {
                return;
            }
            ++sent;
            lock.unlock();
            sent_at = Clock::now().time_since_epoch().count();
            agent.backend->Inject(report_of(sent));
        }
    });
    const auto ask = [&](bool last) {
        std::lock_guard lock(mutex);
        stop = last;
        requested += last ? 0 : 1;
        asked.notify_one();
    };
    std::vector<double> samples;
    for (auto _ : state) {
        agent.window.handled = false;
        ask(false);
        platform::run_message_loop_until([&] { return agent.window.handled; });
        const Clock::time_point sent{Clock::duration(sent_at.load())};
        samples.push_back(
            std::chrono::duration<double, std::micro>(agent.window.handled_at - sent).count());
        agent.hub.received.clear();
        agent.window.repeat_delays.clear();
    }
    ask(true);
    channel.join();
    std::sort(samples.begin(), samples.end());
    state.counters["p50_us"] = samples[samples.size() / 2];
    state.counters["p90_us"] = samples[samples.size() * 9 / 10];
}

// A key whose device code the function table does not name runs the key's own function: here a
// DPI switch, broadcast to every window.
void BM_KeyEvent(benchmark::State& state) {
    Agent agent;
    agent.Deliver({0x08, 30, 0x01, 0x00});
    if (agent.hub.received.empty()) {
        state.SkipWithError("the key's broadcast did not arrive");
        return;
    }
    MeasureReports(state, agent, [](int n) {
        return Report{0x08, 30, static_cast<uint8_t>(n % 2), 0x00};
    });
}
BENCHMARK(BM_KeyEvent)->Iterations(2000)->Unit(benchmark::kMicrosecond);

// The keyboard's own mode report: the agent makes that mode current (configuration written,
// settings page told, profile loaded), alternating between two modes. Argument 1 flushes every
// file write to the disk as the agent does; 0 shows the agent's own work without the flushes.
void BM_ModeReport(benchmark::State& state) {
    platform::profile::set_durable_writes(state.range(0) != 0);
    Agent agent;
    MeasureReports(state, agent, [](int n) {
        return Report{0x08, 0xFE, 0x04, static_cast<uint8_t>(n % 2 + 2)};
    });
    platform::profile::set_durable_writes(true);
}
BENCHMARK(BM_ModeReport)->Arg(1)->Arg(0)->Iterations(300)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
