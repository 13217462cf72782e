/*
 * Checks where the known folders resolve on Linux by setting HOME and the XDG variables through
 * ScopedEnvironment, inside temporary folders. Each result is a UTF-16 path ending in '/', and
 * expected values are built with folder16 from native strings. The cases cover creating a missing
 * config home and taking the first entry of XDG_CONFIG_DIRS. They also cover picking the desktop
 * from user-dirs.dirs, then a Desktop folder, then home; a private runtime fallback; and the
 * folder holding the executable or the module that contains a given address.
 */
#include "platform/system/KnownFolders.h"

#include "platform/base/Path.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::folders {
namespace {

std::u16string folder16(const std::string& text) {
    return path::from_native(text);
}

TEST(KnownFolders, RoamingAppDataIsTheConfigHomeCreatedWhenMissing) {
    TempFolder home;
    ScopedEnvironment environment;
    environment.set("HOME", home.folder() + "user");
    environment.set("XDG_CONFIG_HOME", home.folder() + "config/deep");
    // The config home is two levels deep and does not exist yet; roaming_app_data must create both
    // levels and return the path with a trailing slash.
    EXPECT_EQ(roaming_app_data(), folder16(home.folder() + "config/deep/"));
    EXPECT_TRUE(std::filesystem::is_directory(home.folder() + "config/deep"));

    environment.unset("XDG_CONFIG_HOME");
    // Without XDG_CONFIG_HOME, the result falls back to HOME plus ".config/".
    EXPECT_EQ(roaming_app_data(), folder16(home.folder() + "user/.config/"));
}

TEST(KnownFolders, SystemConfigIsTheFirstConfigDir) {
    ScopedEnvironment environment;
    environment.set("XDG_CONFIG_DIRS", "/opt/etc/xdg:/etc/xdg");
    EXPECT_EQ(system_config(), u"/opt/etc/xdg/");
    environment.unset("XDG_CONFIG_DIRS");
    EXPECT_EQ(system_config(), u"/etc/xdg/");
}

TEST(KnownFolders, DesktopFollowsUserDirsThenDesktopThenHome) {
    TempFolder home;
    ScopedEnvironment environment;
    environment.set("HOME", home.folder() + "h");
    environment.set("XDG_CONFIG_HOME", home.folder() + "h/.config");
    std::filesystem::create_directories(home.folder() + "h/.config");
    // With no user-dirs entry and no Desktop folder, the desktop is the home folder itself.
    EXPECT_EQ(desktop(), folder16(home.folder() + "h/"));

    std::filesystem::create_directories(home.folder() + "h/Desktop");
    EXPECT_EQ(desktop(), folder16(home.folder() + "h/Desktop/"));

    std::filesystem::create_directories(home.folder() + "h/Schreibtisch");
    put_file(home.folder() + "h/.config/user-dirs.dirs",
             "# written by xdg-user-dirs-update\nXDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n"
             "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n");
    // The XDG_DESKTOP_DIR line wins over the existing Desktop folder, with $HOME expanded. The
    // comment line and the download entry do not affect the result.
    EXPECT_EQ(desktop(), folder16(home.folder() + "h/Schreibtisch/"));
}

TEST(KnownFolders, RuntimeFolderIsPrivate) {
    TempFolder runtime_home;
    ScopedEnvironment environment;
    environment.set("XDG_RUNTIME_DIR", runtime_home.folder());
    EXPECT_EQ(runtime(), folder16(runtime_home.folder()));

    environment.unset("XDG_RUNTIME_DIR");
    const std::u16string fallback = runtime();
    // Without XDG_RUNTIME_DIR, the fallback is /tmp/halvra- plus the user id. It must exist with
    // permission bits of exactly 0700.
    ASSERT_EQ(fallback, folder16("/tmp/halvra-" + std::to_string(getuid()) + "/"));
    struct stat info {};
    ASSERT_EQ(stat(path::native(fallback).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST(KnownFolders, ModuleFolderHoldsTheRunningProgram) {
    const std::u16string folder = module_folder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), u'/');
    char executable[4096] = {};
    ASSERT_GT(readlink("/proc/self/exe", executable, sizeof executable - 1), 0);
    // The buffer is zeroed and readlink may fill at most all but one byte, so the path stays
    // terminated. The folder plus the executable's name must give back the full path.
    EXPECT_EQ(folder + path::name_of(folder16(executable)), folder16(executable));
    static const int inside_this_program = 0;
    // The address of a static in this test binary must resolve to the executable's own folder.
    EXPECT_EQ(module_folder_of(&inside_this_program), folder);
    // An address inside the C library gives that library's folder.
    EXPECT_NE(module_folder_of(reinterpret_cast<const void*>(&::getpid)), folder);
}

} // namespace
} // namespace platform::folders
