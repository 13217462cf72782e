// The keyboard's settings page on a headless display: from "InitialPageInfo" to the first full
// frame of the hub window holding the page (again in a process that showed it before, and the
// first time in a process), and a full repaint of the page. The page reads the
// generated description files of the build's staged plug-in folder and settings files in a
// throw-away per-user folder.
#include "PageHost.h"
#include "platform/window/MessageLoop.h"
#include "plugin/PageInfoDlg.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

using bench_support::Host;

void BM_InitialPageInfoToFirstFrame(benchmark::State& state) {
    Host host;
    // The process showed the page before.
    host.app.InitialPageInfo(&host.hub);
    host.hub.update();
    host.app.UnIntialPageInfo();
    platform::pump_messages();
    for (auto _ : state) {
        host.app.InitialPageInfo(&host.hub);
        host.hub.update();
        benchmark::DoNotOptimize(host.app.Page());
        state.PauseTiming();
        host.app.UnIntialPageInfo();
        platform::pump_messages();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InitialPageInfoToFirstFrame)->Unit(benchmark::kMillisecond);

// The first page of a process: nothing decoded yet, every skin picture read from its file.
void BM_FirstPageOfTheProcess(benchmark::State& state) {
    Host host;
    for (auto _ : state) {
        state.PauseTiming();
        auto app = std::make_unique<CBoardSettingApp>();
        app->SetModuleFolder(host.app.ModuleFolder());
        state.ResumeTiming();
        app->InitialPageInfo(&host.hub);
        host.hub.update();
        state.PauseTiming();
        app->UnIntialPageInfo();
        platform::pump_messages();
        app.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstPageOfTheProcess)->Unit(benchmark::kMillisecond);

void BM_FullRepaintOfThePage(benchmark::State& state) {
    Host host;
    host.app.InitialPageInfo(&host.hub);
    host.hub.update();
    for (auto _ : state) {
        host.app.Page()->invalidate();
        host.hub.update();
        benchmark::DoNotOptimize(host.display.pointer());
    }
    host.app.UnIntialPageInfo();
}
BENCHMARK(BM_FullRepaintOfThePage)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
