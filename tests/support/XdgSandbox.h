#pragma once

#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"

#include <filesystem>

// The per-user settings, the machine registry hive and the runtime files (locks, virtual
// devices) of the process in a fresh temporary folder: XDG_CONFIG_HOME, XDG_CONFIG_DIRS and
// XDG_RUNTIME_DIR point below it while the sandbox lives and get their old values back after.
class XdgSandbox {
public:
    XdgSandbox();

    std::filesystem::path root() const { return folder_.path(); }
    std::filesystem::path config_home() const { return root() / "config"; }
    std::filesystem::path config_dirs() const { return root() / "etc"; }
    std::filesystem::path runtime_dir() const { return root() / "run"; }

private:
    TempFolder folder_;
    ScopedEnvironment environment_;
};
