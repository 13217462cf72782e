// Full uploads against the virtual keyboard on the real clock, over its socket endpoint. The
// figure that matters is the wall time divided by the pauses the protocol mandates: what the
// agent adds beyond sleeping.
#include "agent/HidWnd.h"
#include "platform/devchannel/VirtualProtocol.h"
#include "platform/window/MessageLoop.h"
#include "settings/Defaults.h"
#include "settings/ProfileFile.h"
#include "settings/UserFolder.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/XdgSandbox.h"
#include "tools/virtualboard/BoardEndpoint.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace {

// Light, select, key mode, polling: 20 ms each; brightness query 40 ms; the matrix command and
// its 23 data reports; each macro: a command and 35 data reports.
uint32_t MandatedPauseMs(int macros) {
    return 4 * 20 + 40 + (20 + 23 * 10) + macros * (20 + 35 * 10);
}

void WriteProfile(int macros) {
    auto profile = std::make_unique<tagPROFILE_DATA>();
    settings::ResetProfileData(*profile);
    for (int index = 0; index < macros; ++index) {
        tagBUTTON_INFO& key = profile->keys[index];
        key.kind = KeyKind::function;
        key.functionCode = 0x200 + index;
        key.repeat = 1;
        key.eventCount = 80;
        for (auto& event : key.events) {
            event = {0x80, 0x05, 0x04};
        }
    }
    settings::WriteProfile(u"Profile 1", *profile);
}

class Environment {
public:
    Environment() {
        display_.unset("DISPLAY");
        settings::PrepareUserFolders();
        const std::string folder = platform::devchannel::virtual_hid::endpoint_folder();
        platform::devchannel::virtual_hid::create_endpoint_folder(folder);
        endpoint_ = std::make_unique<virtualboard::BoardEndpoint>(keyboard_, folder);
        endpoint_->plug();
    }
    ~Environment() { endpoint_.reset(); }

private:
    XdgSandbox sandbox_;
    ScopedEnvironment display_;
    virtualboard::VirtualKeyboard keyboard_;
    std::unique_ptr<virtualboard::BoardEndpoint> endpoint_;
};

void BM_FullUpload(benchmark::State& state) {
    static Environment environment;
    const int macros = static_cast<int>(state.range(0));
    WriteProfile(macros);
    CHidWnd agent;
    agent.CreateAgentWindow();
    platform::pump_messages();
    double wall_ms = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        agent.FullUpload();
        wall_ms +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
    }
    const double mandated = MandatedPauseMs(macros) * static_cast<double>(state.iterations());
    state.counters["mandated_ms"] = MandatedPauseMs(macros);
    state.counters["wall_over_pauses"] = wall_ms / mandated;
    agent.destroy();
}

BENCHMARK(BM_FullUpload)->Arg(0)->Arg(1)->Arg(10)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
