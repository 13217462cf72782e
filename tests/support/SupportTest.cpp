/*
 * Checks the test guards themselves: ScopedClock swaps the process clock only while it lives, and
 * XdgSandbox points the XDG variables into a folder of its own, puts the old values back and
 * removes the folder.
 */
#include "platform/base/Clock.h"
#include "tests/support/ScopedClock.h"
#include "tests/support/XdgSandbox.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

TEST(ScopedClock, TheRealClockComesBackWhenTheGuardGoes) {
    platform::ManualClock clock(5000);
    {
        ScopedClock guard(clock);
        EXPECT_EQ(platform::current_clock().now_ms(), 5000u);
    }
    EXPECT_NE(&platform::current_clock(), &clock);
}

TEST(XdgSandbox, PointsTheFoldersIntoItselfAndPutsTheOldValuesBack) {
    ScopedEnvironment outer;
    // Known values are set first, so the sandbox's restoring can be checked against them; the
    // outer guard restores the real environment last.
    outer.set("XDG_CONFIG_HOME", "/before");
    outer.unset("XDG_RUNTIME_DIR");
    std::filesystem::path root;
    {
        XdgSandbox sandbox;
        root = sandbox.root();
        EXPECT_EQ(std::getenv("XDG_CONFIG_HOME"), sandbox.config_home().string());
        EXPECT_EQ(std::getenv("XDG_CONFIG_DIRS"), sandbox.config_dirs().string());
        // The runtime folder exists even though the variable was unset beforehand.
        EXPECT_TRUE(std::filesystem::is_directory(sandbox.runtime_dir()));
    }
    EXPECT_EQ(std::string(std::getenv("XDG_CONFIG_HOME")), "/before");
    EXPECT_EQ(std::getenv("XDG_RUNTIME_DIR"), nullptr);
    // The sandbox folder is gone once the sandbox goes.
    EXPECT_FALSE(std::filesystem::exists(root));
}

} // namespace
