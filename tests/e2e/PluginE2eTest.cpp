// DeviceHub loading the keyboard's real settings plug-in from the build's staged plug-in folder,
// with BoardAgent and VirtualBoard running: the page as a user sees and clicks it.
#include "PluginE2eFixture.h"
#include "platform/desktop/WireMessage.h"
#include "platform/system/KeyboardRepeat.h"

namespace {

using namespace plugin_e2e;

// The performance and lighting tabs.
using PerformanceE2eTest = PluginE2eTest;

TEST_F(PluginE2eTest, TheMainPageAppearsInsideTheHubWithOneDeviceAndNoNeighbours) {
    StartKeyboardAndHub();
    EXPECT_TRUE(screencapture::save_area(kHubBox.x - 20, kHubBox.y - 20, kHubBox.width + 40,
                                         kHubBox.height + 40, SCREENSHOT_FOLDER "plugin-page.png"));
    // Mode 1 is current: its colour line is full red, the others dimmed to 130.
    EXPECT_EQ(PixelAt(kModeOneBar), platform::rgb(255, 0, 0));
    EXPECT_EQ(PixelAt(kModeTwoBar), platform::rgb(130, 0, 0));
    // The device arrows show their disabled face with only one device plugged.
    const platform::Color arrow = PixelAt(kPreviousArrow);
    EXPECT_LT(arrow.r, 0x60) << "a disabled arrow is drawn dim";
}

TEST_F(PluginE2eTest, ClickingAModeButtonShowsThatModesProfile) {
    StartKeyboardAndHub();
    Click(kModeTwoButton);
    EXPECT_TRUE(WaitUntil([&] { return PixelAt(kModeTwoBar) == platform::rgb(255, 0, 0); }));
    EXPECT_EQ(PixelAt(kModeOneBar), platform::rgb(130, 0, 0));
    EXPECT_TRUE(screencapture::save_area(kHubBox.x, kHubBox.y, kHubBox.width, kHubBox.height,
                                         SCREENSHOT_FOLDER "plugin-mode-2.png"));
}

TEST_F(PluginE2eTest, ApplyAfterTheProfileChangedOnDiskPutsTheNewMatrixOnTheKeyboard) {
    board_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{VIRTUAL_BOARD, "--control", control_path_});
    ASSERT_TRUE(board_->read_line().has_value());
    agent_ = std::make_unique<ChildProcess>(std::vector<std::string>{BOARD_AGENT});
    ASSERT_TRUE(WaitUntil([] { return Plug() == 1; }));
    auto profile = std::make_unique<tagPROFILE_DATA>();
    settings::ResetProfileData(*profile);
    profile->keys[50].kind = KeyKind::function;
    profile->keys[50].functionCode = 0x1C5;
    ASSERT_TRUE(settings::WriteProfile(u"Profile 1", *profile));
    StartHub();
    Board("clear-log");

    Click(kApplyButton);
    // Matrix positions 105 ... 111: key index 50 at position 106 now sends VOLUMN_UP (AB).
    std::string log;
    EXPECT_TRUE(WaitUntil([&] {
        log = Board("log");
        return log.find("data 89 AB 28 E5 50 00 00 00") != std::string::npos;
    })) << log;
    EXPECT_TRUE(WaitUntil([] { return FindWindow("DLGLoading") == 0; }))
        << "the agent's answer closes the wait dialog";
}

TEST_F(PluginE2eTest, TheWaitAnimationShowsUntilTheAgentAnswers) {
    // A stand-in for the agent that takes the upload request and never answers by itself.
    ChildProcess agent({HALVRA_LISTEN, "HALVRA_MECHANICAL_Hid"});
    ASSERT_TRUE(agent.wait_for_line("ready"));
    MarkKeyboardPlugged();
    StartHub();
    Click(kApplyButton);
    EXPECT_TRUE(agent.wait_for_line("window=top message=0x0650 wparam=0 lparam=0", 10000));
    unsigned long wait_dialog = 0;
    ASSERT_TRUE(WaitUntil([&] {
        wait_dialog = FindWindow("DLGLoading");
        return wait_dialog != 0 && x11probe::is_mapped(wait_dialog);
    }));
    const shapeprobe::Box box = shapeprobe::geometry(wait_dialog);
    EXPECT_EQ(box.width, 62);
    EXPECT_EQ(box.height, 71);
    EXPECT_EQ(box.x, kHubBox.x + (kHubBox.width - 62) / 2) << "centred over the hub";
    const std::string first = std::string(SCREENSHOT_FOLDER) + "plugin-wait-1.png";
    const std::string later = std::string(SCREENSHOT_FOLDER) + "plugin-wait-2.png";
    EXPECT_TRUE(screencapture::save_area(box.x, box.y, box.width, box.height, first));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(screencapture::save_area(box.x, box.y, box.width, box.height, later));
    const platform::Bitmap a = platform::load_bitmap(platform::path::from_native(first));
    const platform::Bitmap b = platform::load_bitmap(platform::path::from_native(later));
    ASSERT_FALSE(a.is_empty());
    EXPECT_FALSE(std::equal(a.pixels().begin(), a.pixels().end(), b.pixels().begin()))
        << "the animation moves";

    ChildProcess answer({HALVRA_POST, "DLGLoading", "0x650"});
    EXPECT_EQ(answer.wait(), 0);
    EXPECT_TRUE(WaitUntil([] { return FindWindow("DLGLoading") == 0; }));
}

} // namespace

TEST_F(PerformanceE2eTest, PollingAndRolloverChosenOnThePageReachTheKeyboardWithApply) {
    StartKeyboardAndHub();
    // The keyboard starts at its slowest rate, set on the keyboard itself.
    ASSERT_EQ(Board("polling 8"), "ok\n");
    ASSERT_TRUE(
        WaitUntil([&] { return Board("dump").find("\"polling\":8,") != std::string::npos; }));
    Click(kPerformanceTab);
    Click(kThousandHertz);
    Click(kNKeyRollover);
    EXPECT_TRUE(screencapture::save_area(kHubBox.x, kHubBox.y, kHubBox.width, kHubBox.height,
                                         SCREENSHOT_FOLDER "plugin-performance.png"));
    Click(kApplyButton);
    std::string dump;
    EXPECT_TRUE(WaitUntil([&] {
        dump = Board("dump");
        return dump.find("\"polling\":1,") != std::string::npos &&
               dump.find("\"key_mode\":1,") != std::string::npos;
    })) << dump;
}

TEST_F(PerformanceE2eTest, TheRepeatDelayChosenOnTheSliderBecomesTheServersAfterApply) {
    StartKeyboardAndHub();
    Click(kPerformanceTab);
    Click(kRepeatSliderStart);
    Click(kApplyButton);
    // The slider's left end is the longest delay: level 3 of the server's four.
    EXPECT_TRUE(WaitUntil([] { return platform::keyboard::repeat_delay_ms() == 1000u; }))
        << platform::keyboard::repeat_delay_ms().value_or(0);
}

TEST_F(PerformanceE2eTest, BrightnessSetOnTheKeyboardIsFramedOnTheLightingTab) {
    StartKeyboardAndHub();
    Click(kLightingTab);
    Board("brightness 2");
    const platform::Color red = platform::Color::from_colorref(0x1C01EB);
    EXPECT_TRUE(WaitUntil([&] { return PixelAt(kLevelTwoFrame) == red; }, 1000));
    EXPECT_TRUE(screencapture::save_area(kHubBox.x, kHubBox.y, kHubBox.width, kHubBox.height,
                                         SCREENSHOT_FOLDER "plugin-lighting.png"));
}

namespace {

using namespace plugin_e2e;

// A profile made through the manager and the editor, linked to a program and picked for mode 2:
// when that program's window comes to the foreground, the agent switches to mode 2. The file
// chooser is a stand-in on the hub's path that answers with the program.
TEST_F(PluginE2eTest, AProfileMadeInTheDialogsSwitchesModeWhenItsProgramIsInFront) {
    const fs::path game = root_ / "Racer";
    fs::copy_file(HALVRA_LISTEN, game);
    const fs::path bin = root_ / "bin";
    fs::create_directories(bin);
    std::ofstream(bin / "zenity") << "#!/bin/sh\necho " << game.string() << "\n";
    fs::permissions(bin / "zenity", fs::perms::owner_all);
    const std::string path = std::getenv("PATH");
    ::setenv("PATH", (bin.string() + ":" + path).c_str(), 1);
    StartKeyboardAndHub();
    ::setenv("PATH", path.c_str(), 1);

    Click(kManageButton);
    const shapeprobe::Box manager = MappedWindow("ManageProfile");
    ClickIn(manager, 66, 287); // NEW
    const shapeprobe::Box editor = MappedWindow("Profile");
    ClickIn(editor, 300, 70); // the name field
    ASSERT_EQ(std::system("xdotool type --delay 50 Racing"), 0);
    ClickIn(editor, 404, 184); // choose program 1
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_TRUE(screencapture::save_area(editor.x, editor.y, editor.width, editor.height,
                                         SCREENSHOT_FOLDER "profile-editor.png"));
    ClickIn(editor, 418, 299); // OK
    EXPECT_TRUE(WaitUntil([] { return ConfigInt(u"MyXlistNumber", u"TotalListNumber") == 4; }));
    EXPECT_TRUE(screencapture::save_area(manager.x, manager.y, manager.width, manager.height,
                                         SCREENSHOT_FOLDER "profile-manager.png"));
    ClickIn(manager, 732, 20); // EXIT
    EXPECT_TRUE(WaitUntil([] { return FindWindow("ManageProfile") == 0; }));

    Click(kModeTwoButton);
    Click(kProfileButton);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    Click(kFirstProfileEntry);
    EXPECT_TRUE(WaitUntil([] { return ConfigInt(u"ProfileData", u"Mode_2") == 3; }));
    Click(kModeOneButton);
    Click(kApplyButton);
    EXPECT_TRUE(WaitUntil([] { return FindWindow("DLGLoading") == 0; }));
    ASSERT_TRUE(WaitUntil([] { return ConfigInt(u"Setting", u"Profile") == 0; }));

    ChildProcess front({game.string(), "RACER_WINDOW"});
    ASSERT_TRUE(front.wait_for_line("ready"));
    ASSERT_TRUE(platform::desktop::use_x11());
    const platform::WindowHandle window = platform::desktop::find_window(u"RACER_WINDOW");
    EXPECT_TRUE(window);
    x11probe::announce_active_window(platform::desktop::wire::native_window_of(window));
    platform::desktop::set_backend(nullptr);
    EXPECT_TRUE(WaitUntil([] { return ConfigInt(u"Setting", u"Profile") == 1; }));
}

// The keyboard's device-change notice reaching the hub while the profile manager runs its loop:
// the hub holds it until the manager has ended, and only then closes and unloads the plug-in.
TEST_F(PluginE2eTest, TheKeyboardGoneWhileTheProfileManagerIsOpenClosesTheHubAfterIt) {
    StartKeyboardAndHub();
    Click(kManageButton);
    const shapeprobe::Box manager = MappedWindow("ManageProfile");
    // What the agent writes and sends when the keyboard goes, without its closing of the
    // manager, so that the notice surely comes while the manager runs.
    registry::RegistryKey::create(registry::Root::current_user,
                                  u"SOFTWARE\\HALVRA\\GamingDevice\\MECHANICAL")
        ->set_dword(u"DevicePlug", 0);
    ChildProcess notice({HALVRA_POST, kHubTitle, "0x5401"});
    EXPECT_EQ(notice.wait(), 0);
    EXPECT_EQ(hub_->wait(1500), -1) << "the hub waits for the manager";
    EXPECT_NE(FindWindow("ManageProfile"), 0u);
    ClickIn(manager, 732, 20); // EXIT
    EXPECT_EQ(hub_->wait(10000), 0) << "closed after the manager, without a crash";
    hub_.reset();
}

} // namespace
