// The keyboard's settings page on a headless display: from "InitialPageInfo" to the first full
// frame of the hub window holding the page (again in a process that showed it before, and the
// first time in a process), and a full repaint of the page. The page reads the
// generated description files of the build's staged plug-in folder and settings files in a
// throw-away per-user folder.
#include "platform/base/Path.h"
#include "platform/display/HeadlessDisplay.h"
#include "platform/window/MessageLoop.h"
#include "plugin/BoardSettingApp.h"
#include "plugin/PageInfoDlg.h"
#include "suite/Titles.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace {

// Settings, registry and lock files below a folder of the benchmark's own.
class Sandbox {
public:
    Sandbox() {
        root_ =
            std::filesystem::temp_directory_path() / ("bench-page-" + std::to_string(::getpid()));
        for (const char* sub : {"config", "etc", "run"}) {
            std::filesystem::create_directories(root_ / sub);
        }
        ::setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
        ::setenv("XDG_CONFIG_DIRS", (root_ / "etc").c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", (root_ / "run").c_str(), 1);
    }
    ~Sandbox() { std::filesystem::remove_all(root_); }

private:
    std::filesystem::path root_;
};

struct Host {
    Host() {
        hub.create(nullptr, suite::kHubTitle, platform::Rect::from_size({1000, 640}), true);
        tray.create(nullptr, suite::kTrayTitle, {});
        app.SetModuleFolder(platform::path::from_native(HALVRA_STAGE_PLUGIN));
    }
    Sandbox sandbox;
    platform::HeadlessDisplay display;
    platform::Window hub;
    platform::Window tray;
    CBoardSettingApp app;
};

void BM_InitialPageInfoToFirstFrame(benchmark::State& state) {
    Host host;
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
