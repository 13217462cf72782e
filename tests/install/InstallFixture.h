#pragma once

// Installs of the built suite into a throw-away tree: a home, the system's configuration folder
// and a runtime folder of the test's own, and helpers to look at what an install left there.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

// Every file and link below a folder, relative to it.
inline std::set<std::string> FilesBelow(const fs::path& folder) {
    std::set<std::string> files;
    if (!fs::exists(folder)) {
        return files;
    }
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_directory() || entry.is_symlink()) {
            files.insert(entry.path().lexically_relative(folder).string());
        }
    }
    return files;
}

inline std::string Text(const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class InstallFixture : public testing::Test {
protected:
    InstallFixture() {
        root_ = fs::temp_directory_path() / ("install-test-" + std::to_string(::getpid()));
        home_ = root_ / "home";
        for (const fs::path& folder : {home_ / ".config", root_ / "etc", root_ / "run"}) {
            fs::create_directories(folder);
        }
        fs::permissions(root_ / "run", fs::perms::owner_all);
        ::setenv("HOME", home_.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (home_ / ".config").c_str(), 1);
        ::setenv("XDG_CONFIG_DIRS", (root_ / "etc").c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", (root_ / "run").c_str(), 1);
    }
    ~InstallFixture() override { fs::remove_all(root_); }

    // Runs a shell command with its output in a log; on failure the log is shown.
    int Run(const std::string& command) {
        const fs::path log = root_ / "command.log";
        const int status = std::system((command + " >'" + log.string() + "' 2>&1").c_str());
        if (status != 0) {
            std::ifstream in(log);
            ADD_FAILURE() << command << "\n" << std::string(std::istreambuf_iterator<char>(in), {});
        }
        return status;
    }

    int Install(const fs::path& prefix) {
        return Run(std::string(CMAKE_COMMAND) + " --install '" + HALVRA_BUILD_DIR + "' --prefix '" +
                   prefix.string() + "'");
    }

    fs::path root_;
    fs::path home_;
};
