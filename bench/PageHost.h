#pragma once

// The settings page on a headless display inside a window titled as the hub, reading the
// generated description files of the build's staged plug-in folder and settings files in a
// throw-away per-user folder.
#include "platform/base/Path.h"
#include "platform/display/HeadlessDisplay.h"
#include "plugin/BoardSettingApp.h"
#include "suite/Titles.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace bench_support {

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

} // namespace bench_support
