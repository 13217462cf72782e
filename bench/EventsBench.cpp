// The agent's handling of the keyboard's event reports on the real clock: from an input report
// delivered by the device channel to the end of the 0x656 handler, for events that need no
// device query. The figure to watch is the median.
#include "platform/system/PrivateProfile.h"
#include "platform/window/MessageLoop.h"
#include "settings/Defaults.h"
#include "settings/ProfileFile.h"
#include "settings/UserFolder.h"
#include "suite/Titles.h"
#include "tests/support/PeerWindow.h"
#include "tests/support/ScopedChannel.h"
#include "tests/support/TestHidWnd.h"
#include "tests/support/VirtualBoardBackend.h"
#include "tests/support/XdgSandbox.h"

#include <array>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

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
    TestHidWnd window;
};

// A key whose device code the function table does not name runs the key's own function: here a
// DPI switch, broadcast to every window.
void BM_KeyEvent(benchmark::State& state) {
    Agent agent;
    agent.Deliver({0x08, 30, 0x01, 0x00});
    if (agent.hub.received.empty()) {
        state.SkipWithError("the key's broadcast did not arrive");
        return;
    }
    bool pressed = false;
    for (auto _ : state) {
        pressed = !pressed;
        agent.Deliver({0x08, 30, static_cast<uint8_t>(pressed ? 1 : 0), 0x00});
        agent.hub.received.clear();
    }
}
BENCHMARK(BM_KeyEvent)->Repetitions(15)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// The keyboard's own mode report: the agent makes that mode current (configuration written,
// settings page told, profile loaded), alternating between two modes. Argument 1 flushes every
// file write to the disk as the agent does; 0 shows the agent's own work without the flushes.
void BM_ModeReport(benchmark::State& state) {
    platform::profile::set_durable_writes(state.range(0) != 0);
    Agent agent;
    uint8_t mode = 0;
    for (auto _ : state) {
        mode = mode == 1 ? 2 : 1;
        agent.Deliver({0x08, 0xFE, 0x04, static_cast<uint8_t>(mode + 1)});
        agent.window.repeat_delays.clear();
    }
    platform::profile::set_durable_writes(true);
}
BENCHMARK(BM_ModeReport)
    ->Arg(1)
    ->Arg(0)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
