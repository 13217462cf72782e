// TrayNotifier as a real program under Xvfb: its notices, and its icon with and without a tray.
#include "AgentE2eFixture.h"
#include "ShapeProbe.h"
#include "TrayProbe.h"
#include "X11Probe.h"
#include "platform/base/Text.h"
#include "platform/desktop/Desktop.h"
#include "settings/ConfigFile.h"
#include "settings/Defaults.h"

#include <cstdlib>
#include <memory>

namespace {

constexpr const char* kNoticeName = "Halvra Customize Software Notice";
constexpr const char* kMenuName = "Halvra Customize Software Tray Menu";
// The notice is 360 × 92, centred 96 pixels above the bottom of the 1280 × 1024 screen.
constexpr shapeprobe::Box kNoticeBox{460, 836, 360, 92};

void Xdotool(const std::string& arguments) {
    ASSERT_EQ(std::system(("xdotool " + arguments).c_str()), 0) << arguments;
}

class TrayE2eTest : public AgentE2eFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(platform::desktop::use_x11()) << "needs an X11 display";
        // A fresh installation, then mode 2 uses a green profile named Racing.
        auto settings = std::make_unique<tagMECHANICAL_SETTING>();
        settings::ResetSettings(*settings);
        settings::ReadSettings(*settings);
        tagPROFILE_ICONINFO racing = settings->descriptors[1];
        platform::copy_to_array(racing.ProfileName, u"Racing");
        racing.ProfileColor = 0x00FF00;
        ASSERT_TRUE(settings::WriteDescriptor(racing, 1));
    }
    void TearDown() override { platform::desktop::set_backend(nullptr); }

    std::unique_ptr<ChildProcess> StartTray() {
        auto tray = std::make_unique<ChildProcess>(std::vector<std::string>{TRAY_NOTIFIER});
        EXPECT_TRUE(WaitUntil(
            [] { return x11probe::find_titled("Halvra Customize Software TrayNotifier") != 0; }));
        return tray;
    }

    static void SyncBroadcast(int category, int value) {
        platform::desktop::broadcast(platform::desktop::register_message(u"Halvra_DEV_SYNC"),
                                     static_cast<platform::WParam>(category), value);
    }

    static unsigned long ShownNotice() {
        unsigned long notice = 0;
        WaitUntil([&] {
            notice = x11probe::find_titled(kNoticeName);
            return notice != 0 && x11probe::is_mapped(notice);
        });
        return notice;
    }

    // Waits for the colour of the middle of the notice's disc (it is painted after mapping).
    static bool DiscShows(unsigned long notice, unsigned long colour) {
        return WaitUntil([&] { return shapeprobe::pixel(notice, 46, 46) == colour; }, 3000);
    }

    static void SaveScreen(const std::string& name) {
        if (const char* folder = std::getenv("HALVRA_SCREENSHOTS")) {
            EXPECT_TRUE(trayprobe::save_screen(std::string(folder) + "/" + name));
        }
    }
};

TEST_F(TrayE2eTest, WithoutATrayItRunsAndShowsAModeNoticeThatFades) {
    auto tray = StartTray(); // there is no tray to dock into
    SyncBroadcast(0, 1);
    const unsigned long notice = ShownNotice();
    ASSERT_NE(notice, 0u);
    EXPECT_EQ(shapeprobe::geometry(notice), kNoticeBox);
    EXPECT_TRUE(DiscShows(notice, 0x00FF00)); // Racing's green
    SaveScreen("tray-notice-mode.png");

    EXPECT_TRUE(WaitUntil([&] { return !x11probe::is_mapped(notice); }, 4000));
    EXPECT_EQ(tray->wait(100), -1); // still running
}

// With sync mode off the agent broadcasts nothing; the tray sees the mode in the settings.
TEST_F(TrayE2eTest, AModeWrittenWithoutABroadcastIsNoticedToo) {
    auto tray = StartTray();
    ASSERT_TRUE(
        platform::profile::write_int(settings::ConfigFilePath(), u"Setting", u"Profile", 2));
    const unsigned long notice = ShownNotice();
    ASSERT_NE(notice, 0u);
    EXPECT_TRUE(DiscShows(notice, 0xFF0000)); // Profile 3's red
}

TEST_F(TrayE2eTest, PlugNoticesFollowTheAgentsDeviceNotice) {
    auto tray = StartTray();
    ASSERT_TRUE(settings::WriteDeviceState(std::nullopt, 1));
    ASSERT_TRUE(platform::desktop::post_to(u"Halvra Customize Software TrayNotifier", 0x5401));
    const unsigned long notice = ShownNotice();
    ASSERT_NE(notice, 0u);
    EXPECT_TRUE(DiscShows(notice, 0xFF0000)); // mode 1's profile, red
    SaveScreen("tray-notice-connected.png");
}

// The whole path: the keyboard's own mode key, the agent switching, the notice; then unplugging.
TEST_F(TrayE2eTest, TheKeyboardsModeKeyAndUnplugBringNoticesThroughTheAgent) {
    ChildProcess board({VIRTUAL_BOARD, "--control", control_path_});
    ASSERT_TRUE(board.read_line().has_value());
    ChildProcess agent({BOARD_AGENT});
    ASSERT_TRUE(WaitUntil([] { return Plug() == 1; }));
    auto tray = StartTray();

    Board("mode-key 1");
    unsigned long notice = ShownNotice();
    ASSERT_NE(notice, 0u);
    EXPECT_TRUE(DiscShows(notice, 0x00FF00)); // mode 2 uses Racing
    EXPECT_TRUE(WaitUntil([&] { return !x11probe::is_mapped(notice); }, 4000));

    Board("unplug");
    notice = ShownNotice();
    ASSERT_NE(notice, 0u);
    EXPECT_TRUE(WaitUntil([&] { return shapeprobe::pixel(notice, 46, 46) != 0x00FF00; }, 3000));
    SaveScreen("tray-notice-disconnected.png");
    ChildProcess close({HALVRA_POST, "HALVRA_MECHANICAL_Hid", "0x10"});
    EXPECT_EQ(agent.wait(5000), 0);
}

TEST_F(TrayE2eTest, DocksIntoATrayThatAppearsLaterAndQuitsFromItsMenu) {
    auto tray = StartTray();
    trayprobe::FakeTray panel(1200, 990);
    ASSERT_TRUE(panel.start());
    const auto icon = panel.wait_for_dock(5000);
    ASSERT_TRUE(icon.has_value());
    EXPECT_EQ(panel.xembed_flags(*icon), 1);
    // The icon is drawn over the tray's own background: its rounded corner shows the panel.
    EXPECT_TRUE(WaitUntil([&] { return shapeprobe::pixel(*icon, 2, 12) == 0x2F7DE1; }, 3000));
    EXPECT_EQ(shapeprobe::pixel(*icon, 0, 0), 0x202020u);

    Xdotool("mousemove 1210 1000 click 1");
    unsigned long menu = 0;
    ASSERT_TRUE(WaitUntil([&] {
        menu = x11probe::find_titled(kMenuName);
        return menu != 0 && x11probe::is_mapped(menu);
    }));
    SaveScreen("tray-menu.png");
    const shapeprobe::Box box = shapeprobe::geometry(menu);
    // The second line quits.
    Xdotool("mousemove " + std::to_string(box.x + 50) + " " + std::to_string(box.y + 50));
    Xdotool("click 1");
    EXPECT_EQ(tray->wait(5000), 0);
}

} // namespace
