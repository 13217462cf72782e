/*
 * Tests the shell helpers: %NAME% expansion, finding the program in a desktop entry's Exec line,
 * listing processes and comparing their names, keyboard repeat delays, and starting programs or
 * shortcuts. The ProgramFolder fixture writes scripts to a temporary folder. Started programs run
 * apart from the test, so tests wait for a marker file each script leaves behind instead of
 * waiting on a process.
 */
#include "platform/system/Shell.h"

#include "platform/base/Path.h"
#include "platform/system/DesktopEntry.h"
#include "platform/system/Environment.h"
#include "platform/system/KeyboardRepeat.h"
#include "platform/system/Processes.h"
#include "tests/support/TempFolder.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace platform;

namespace {

class ProgramFolder : public ::testing::Test {
protected:
    std::string write(const std::string& name, const std::string& contents, bool executable) {
        const std::string file = folder + "/" + name;
        std::ofstream(file) << contents;
        chmod(file.c_str(), executable ? 0755 : 0644);
        return file;
    }
    // A script that leaves a file named after it in the folder when it runs.
    std::string marker_script(const std::string& name) {
        return write(name, "#!/bin/sh\ntouch '" + folder + "/" + name + ".ran'\n", true);
    }
    bool appears(const std::string& name) const {
        // Checks every 10 ms, 200 times, which is about two seconds, because the detached program
        // writes its marker some time after start_program returns.
        for (int i = 0; i < 200; ++i) {
            if (access((folder + "/" + name).c_str(), F_OK) == 0) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    TempFolder temp;
    // Declared after temp because members start up in the order they are declared, so temp already
    // exists when folder reads its path.
    const std::string folder = temp.path().string();
};

} // namespace

TEST(Environment, ExpandsKnownNamesAndKeepsTheRest) {
    const auto lookup = [](std::u16string_view name) -> std::optional<std::u16string> {
        if (name == u"ProgramFiles") {
            return u"/opt/programs";
        }
        if (name == u"EMPTY") {
            return u"";
        }
        return std::nullopt;
    };
    // Percent signs pair from left to right, and an unknown name keeps both its signs; "%%" asks
    // for an empty name and stays, and a name set to an empty value disappears.
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"%ProgramFiles%/Game/game.exe", u"/opt/programs/Game/game.exe"},
        {u"%ProgramFiles%%ProgramFiles%", u"/opt/programs/opt/programs"},
        {u"a%EMPTY%b", u"ab"},
        {u"%Unknown%/x", u"%Unknown%/x"},
        {u"100%", u"100%"},
        {u"%%", u"%%"},
        {u"50% of %ProgramFiles%", u"50% of %ProgramFiles%"}, // "% of %" pairs first
        {u"", u""},
    };
    for (const auto& [text, expanded] : cases) {
        EXPECT_EQ(environment::expand(text, lookup), expanded);
    }
}

TEST(Environment, ReadsTheProcessEnvironmentIgnoringCase) {
    setenv("HALVRA_TEST_FOLDER", "/data", 1);
    // Names are looked up without case, so both spellings find the same variable.
    EXPECT_EQ(environment::expand(u"%HALVRA_TEST_FOLDER%/a"), u"/data/a");
    EXPECT_EQ(environment::expand(u"%halvra_test_folder%/a"), u"/data/a");
    unsetenv("HALVRA_TEST_FOLDER");
}

TEST(DesktopEntry, TheProgramIsTheFirstWordOfExec) {
    // Only the [Desktop Entry] group counts, the key must be exactly Exec, and spaces around '='
    // and CR endings are allowed; a quoted first word may hold \" escapes, and an open quote, an
    // empty Exec or no Exec give nullopt.
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {"[Desktop Entry]\nName=Game\nExec=/opt/game/run --fast %U\n", "/opt/game/run"},
        {"[Desktop Entry]\r\nExec = game\r\n", "game"},
        {"[Desktop Entry]\nExec=\"/opt/My Game/run\" %f\n", "/opt/My Game/run"},
        {"[Desktop Entry]\nExec=\"/opt/a\\\"b\"\n", "/opt/a\"b"},
        {"[Desktop Entry]\nExec=\"/opt/unterminated\n", std::nullopt},
        {"[Desktop Action new]\nExec=/other\n[Desktop Entry]\nName=x\n", std::nullopt},
        {"[Desktop Entry]\nExecutable=/x\nTryExec=/y\n", std::nullopt},
        {"[Desktop Entry]\nExec=\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [contents, program] : cases) {
        EXPECT_EQ(desktop_entry::program_of(contents), program) << contents;
    }
}

TEST(Processes, ListsThisProcessWithItsExecutableName) {
    const auto self = processes::exe_name(getpid());
    ASSERT_TRUE(self);
    EXPECT_EQ(*self, u"test_platform_shell");
    bool found = false;
    for (const auto& entry : processes::list()) {
        found = found || (entry.pid == getpid() && entry.exe_name == *self);
    }
    EXPECT_TRUE(found);
    // pid 0 has no executable name.
    EXPECT_FALSE(processes::exe_name(0));
}

// Names match without case and with or without one ".exe" ending; empty names never match, and
// neither does a bare ".exe".
TEST(Processes, ProgramNamesCompareWithoutCaseAndExeEnding) {
    EXPECT_TRUE(processes::same_program(u"Game.EXE", u"game.exe"));
    EXPECT_TRUE(processes::same_program(u"TrayNotifier.exe", u"TrayNotifier"));
    EXPECT_TRUE(processes::same_program(u"osd", u"OSD.exe"));
    EXPECT_FALSE(processes::same_program(u"game.exe", u"game2.exe"));
    EXPECT_FALSE(processes::same_program(u"", u""));
    EXPECT_FALSE(processes::same_program(u".exe", u"x.exe"));
}

// The delay is 250 ms times (level + 1), with the level held to 0..3: -1 gives 250 and 7 gives
// 1000.
TEST(KeyboardRepeat, LevelsGiveQuarterSecondSteps) {
    const std::pair<int, uint32_t> cases[] = {{0, 250},  {1, 500},  {2, 750},
                                              {3, 1000}, {-1, 250}, {7, 1000}};
    for (const auto& [level, delay] : cases) {
        EXPECT_EQ(keyboard::delay_for_level(level), delay) << level;
    }
}

TEST_F(ProgramFolder, StartsProgramsDetachedAndAcceptsTheExeEnding) {
    marker_script("direct");
    EXPECT_TRUE(shell::start_program(path::from_native(folder + "/direct")));
    EXPECT_TRUE(appears("direct.ran"));
    marker_script("TrayNotifier");
    // The .exe path does not exist, yet the script of the same name without the ending runs.
    EXPECT_TRUE(shell::start_program(path::from_native(folder + "/TrayNotifier.exe")));
    EXPECT_TRUE(appears("TrayNotifier.ran"));
    write("plain.txt", "not a program", false);
    EXPECT_FALSE(shell::start_program(path::from_native(folder + "/plain.txt")));
    EXPECT_FALSE(shell::start_program(path::from_native(folder + "/missing.exe")));
    write("broken", "#!/nonexistent/interpreter\n", true);
    // Even though programs run detached, an interpreter that cannot start still makes
    // start_program return false.
    EXPECT_FALSE(shell::start_program(path::from_native(folder + "/broken")));
}

TEST_F(ProgramFolder, ShortcutsResolveToTheirProgramAndOpenStartsIt) {
    const std::string program = marker_script("game");
    const std::string shortcut = write(
        "Game.desktop", "[Desktop Entry]\nType=Application\nExec=" + program + " %U\n", false);
    // The shortcut resolves to the first word of Exec, and %U plays no part.
    EXPECT_EQ(shell::resolve_shortcut(path::from_native(shortcut)), path::from_native(program));
    EXPECT_TRUE(shell::open(path::from_native(shortcut)));
    EXPECT_TRUE(appears("game.ran"));

    const std::string bare = write("Sh.desktop", "[Desktop Entry]\nExec=sh -c true\n", false);
    const auto resolved = shell::resolve_shortcut(path::from_native(bare));
    ASSERT_TRUE(resolved);
    EXPECT_EQ(path::name_of(*resolved), u"sh");
    // A bare command name is looked up on PATH, so the result is an absolute path.
    EXPECT_EQ(resolved->front(), u'/') << "found on PATH";
    EXPECT_FALSE(shell::resolve_shortcut(path::from_native(folder + "/none.desktop")));
}
