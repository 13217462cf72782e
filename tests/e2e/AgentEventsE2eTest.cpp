// BoardAgent following the keyboard's keys and the foreground program, as real programs on an
// X11 display: VirtualBoard as the keyboard, halvra-listen as the hub with its settings page and
// as the linked program.
#include "AgentE2eFixture.h"
#include "X11Probe.h"
#include "platform/base/Text.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/WireMessage.h"
#include "settings/Defaults.h"
#include "settings/ProfileFile.h"

#include <cstdio>
#include <fstream>
#include <memory>

namespace {

namespace fs = std::filesystem;

class AgentEventsE2eTest : public AgentE2eFixture {
protected:
    void SetUp() override { ASSERT_TRUE(platform::desktop::use_x11()) << "needs an X11 display"; }
    void TearDown() override { platform::desktop::set_backend(nullptr); }

    std::unique_ptr<ChildProcess> StartHub() {
        auto hub = std::make_unique<ChildProcess>(
            std::vector<std::string>{HALVRA_LISTEN, "--child", "HALVRA_MECHANICAL_Configuare",
                                     "--register", "Halvra_DEV_SYNC", "Halvra Customize Software"});
        EXPECT_TRUE(hub->wait_for_line("ready"));
        return hub;
    }

    std::unique_ptr<ChildProcess> StartBoard() {
        auto board = std::make_unique<ChildProcess>(
            std::vector<std::string>{VIRTUAL_BOARD, "--control", control_path_});
        EXPECT_TRUE(board->read_line().has_value());
        return board;
    }

    std::unique_ptr<ChildProcess> StartAgent() {
        auto agent = std::make_unique<ChildProcess>(std::vector<std::string>{BOARD_AGENT});
        EXPECT_TRUE(WaitUntil([] { return Plug() == 1; }));
        return agent;
    }

    static std::string SyncLine(int category, int value) {
        char text[120];
        std::snprintf(text, sizeof text, "window=top message=0x%04x wparam=%d lparam=%d name=%s",
                      platform::desktop::register_message(u"Halvra_DEV_SYNC"), category, value,
                      "Halvra_DEV_SYNC");
        return text;
    }
};

TEST_F(AgentEventsE2eTest, KeysStartTheirProgramAndBroadcastToOtherPrograms) {
    const fs::path started = root_ / "started";
    const fs::path program = root_ / "launched.sh";
    std::ofstream(program) << "#!/bin/sh\ntouch '" << started.string() << "'\n";
    fs::permissions(program, fs::perms::owner_all);
    auto profile = std::make_unique<tagPROFILE_DATA>();
    settings::ResetProfileData(*profile);
    profile->keys[36].kind = KeyKind::function; // matrix position 62
    profile->keys[36].functionCode = 0x180;
    platform::copy_to_array(profile->keys[36].programPath,
                            platform::utf8_to_utf16(program.string()));
    profile->keys[32].kind = KeyKind::function; // position 30
    profile->keys[32].functionCode = 0x195;     // MODE_DPISWITCH5
    settings::WriteProfile(u"Profile 1", *profile);

    auto hub = StartHub();
    auto board = StartBoard();
    auto agent = StartAgent();
    ChildProcess upload({HALVRA_POST, "HALVRA_MECHANICAL_Hid", "0x650"});
    EXPECT_EQ(upload.wait(), 0);
    ASSERT_TRUE(hub->wait_for_line("window=child message=0x0670 wparam=3 lparam=0", 10000));

    EXPECT_EQ(Board("tap 62"), "ok\n");
    EXPECT_TRUE(WaitUntil([&] { return fs::exists(started); }));
    EXPECT_EQ(Board("tap 30"), "ok\n");
    EXPECT_TRUE(hub->wait_for_line(SyncLine(12, 5), 10000));
}

// A program whose executable is named Game, linked to mode 1's profile as Game.EXE, and its
// window shown as GAME_WINDOW.
class LinkedGame {
public:
    explicit LinkedGame(const fs::path& root) : path_(root / "Game") {
        fs::copy_file(HALVRA_LISTEN, path_);
        auto profile = std::make_unique<tagPROFILE_DATA>();
        settings::ResetProfileData(*profile);
        platform::copy_to_array(profile->linkExe[1], u"/games/Game.EXE");
        settings::WriteProfile(u"Profile 2", *profile);
    }
    // Starts the game and makes its window the active one, as a window manager would.
    std::unique_ptr<ChildProcess> BringToFront() {
        auto game =
            std::make_unique<ChildProcess>(std::vector<std::string>{path_.string(), "GAME_WINDOW"});
        EXPECT_TRUE(game->wait_for_line("ready"));
        const platform::WindowHandle window = platform::desktop::find_window(u"GAME_WINDOW");
        EXPECT_TRUE(window);
        x11probe::announce_active_window(platform::desktop::wire::native_window_of(window));
        return game;
    }

private:
    fs::path path_;
};

// Without a window manager that announces the active window the agent looks every 2000 ms.
TEST_F(AgentEventsE2eTest, ALinkedProgramInTheForegroundSelectsItsMode) {
    LinkedGame game(root_);
    auto hub = StartHub();
    auto board = StartBoard();
    auto agent = StartAgent();
    // The connection's mode query follows the connection state; it is not the test's.
    EXPECT_TRUE(WaitUntil([&] { return Board("log").find("command 07 83") != std::string::npos; }));
    Board("clear-log");
    auto front = game.BringToFront();

    EXPECT_TRUE(hub->wait_for_line("window=child message=0x0658 wparam=0 lparam=1", 10000));
    EXPECT_TRUE(WaitUntil([] { return ConfigInt(u"Setting", u"Profile") == 1; }));
    EXPECT_EQ(Board("log"), "[]\n") << "the keyboard keeps its own mode";
}

// A window manager announces the active window: the agent follows its changes as they happen,
// long before a periodic look would have come.
TEST_F(AgentEventsE2eTest, AnAnnouncedActiveWindowChangeSelectsTheModeAtOnce) {
    x11probe::announce_active_window(0); // a window manager that has no active window yet
    LinkedGame game(root_);
    auto hub = StartHub();
    auto board = StartBoard();
    auto agent = StartAgent();
    auto front = game.BringToFront();
    EXPECT_TRUE(hub->wait_for_line("window=child message=0x0658 wparam=0 lparam=1", 1000));
}

} // namespace
