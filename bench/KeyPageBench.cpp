// The key assignment page with its 109 keys on a headless display: a full repaint of the page,
// and the refresh that follows a function dropped on the assignment well (the drop's pause runs
// on a manual clock, so only the work is measured).
#include "PageHost.h"
#include "platform/base/Clock.h"
#include "platform/window/MessageLoop.h"
#include "plugin/KeyAssignmentDlg.h"
#include "plugin/PageTabs.h"
#include "suite/Messages.h"

#include <benchmark/benchmark.h>

namespace {

CKeyAssignmentDlg* g_keys = nullptr;

PageTabSet KeepingKeyPage(CBoardSettingApp& app) {
    PageTabSet tabs = MakePageTabs(app);
    g_keys = dynamic_cast<CKeyAssignmentDlg*>(tabs.assignment.get());
    return tabs;
}

struct KeyPageHost : bench_support::Host {
    KeyPageHost() {
        platform::set_clock(&clock);
        app.SetTabFactory(KeepingKeyPage);
        app.InitialPageInfo(&hub);
        hub.update();
    }
    ~KeyPageHost() {
        app.UnIntialPageInfo();
        platform::pump_messages();
        platform::set_clock(nullptr);
    }
    platform::ManualClock clock{1000, 0};
};

void BM_FullRepaintOfTheKeyPage(benchmark::State& state) {
    KeyPageHost host;
    if (g_keys == nullptr) {
        state.SkipWithError("no key page");
        return;
    }
    for (auto _ : state) {
        g_keys->invalidate();
        host.hub.update();
        benchmark::DoNotOptimize(host.display.pointer());
    }
}
BENCHMARK(BM_FullRepaintOfTheKeyPage)->Unit(benchmark::kMillisecond);

// Alternates two functions so every drop changes the key, its picture and its caption.
void BM_RefreshAfterADrop(benchmark::State& state) {
    KeyPageHost host;
    if (g_keys == nullptr) {
        state.SkipWithError("no key page");
        return;
    }
    int32_t code = 0x1C5;
    for (auto _ : state) {
        code = code == 0x1C5 ? 0x1A1 : 0x1C5;
        g_keys->send(suite::WM_FUNC_DROP, static_cast<platform::WParam>(code),
                     CKeyAssignmentDlg::kFuncTarget);
        host.hub.update();
        benchmark::DoNotOptimize(host.display.pointer());
    }
}
BENCHMARK(BM_RefreshAfterADrop)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
