// DeviceHub loading the keyboard's real settings plug-in from the build's staged plug-in folder,
// with BoardAgent and VirtualBoard running: the page as a user sees and clicks it.
#include "AgentE2eFixture.h"
#include "ScreenCapture.h"
#include "ShapeProbe.h"
#include "WindowSearch.h"
#include "X11Probe.h"
#include "platform/base/Path.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/WireMessage.h"
#include "platform/gfx/PictureLoading.h"
#include "platform/system/KeyboardRepeat.h"
#include "platform/system/RegistryKey.h"
#include "settings/Defaults.h"
#include "settings/MacroFile.h"
#include "settings/ProfileFile.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <span>

namespace {

namespace registry = platform::registry;
namespace fs = std::filesystem;

constexpr const char* kHubTitle = "Halvra Customize Software";
// The hub is 1000 x 640, centred on the 1280 x 1024 screen of run-under-xvfb; the page covers it.
constexpr shapeprobe::Box kHubBox{140, 192, 1000, 640};

// A point of the page in screen coordinates.
struct PagePoint {
    int x;
    int y;
};
constexpr PagePoint kModeOneButton{39, 140};
constexpr PagePoint kModeTwoButton{103, 140};
constexpr PagePoint kProfileButton{101, 360};
constexpr PagePoint kManageButton{101, 400};
// The first entry of the profile pop-up, which opens under the profile button.
constexpr PagePoint kFirstProfileEntry{60, 382};
constexpr PagePoint kApplyButton{940, 608};
constexpr PagePoint kPreviousArrow{24, 68};
// The middle of the colour bars' visible lines (insets of the mode bars).
constexpr PagePoint kModeOneBar{36, 178};
constexpr PagePoint kModeTwoBar{100, 178};
// The tab buttons and the controls of the performance and lighting tabs.
constexpr PagePoint kPerformanceTab{307, 23};
constexpr PagePoint kLightingTab{619, 23};
constexpr PagePoint kThousandHertz{741, 132};
constexpr PagePoint kNKeyRollover{562, 236};
constexpr PagePoint kRepeatSliderStart{256, 356};
// Inside the red frame's second column at the left of the level-2 cell, which no grey frame
// touches.
constexpr PagePoint kLevelTwoFrame{513, 131};

// The pointer reaches the point and rests a moment before the click, as a user's does: a press
// sent with the move can reach the program before the move does.
void Click(PagePoint point) {
    const std::string command = "xdotool mousemove " + std::to_string(kHubBox.x + point.x) + " " +
                                std::to_string(kHubBox.y + point.y) + " sleep 0.2 click 1";
    ASSERT_EQ(std::system(command.c_str()), 0);
}

class PluginE2eTest : public AgentE2eFixture {
protected:
    PluginE2eTest() {
        auto key = registry::RegistryKey::create(registry::Root::local_machine,
                                                 u"SOFTWARE\\HALVRA\\GamingDevice\\MECHANICAL");
        key->set_string(u"Dll", u"Setting.so");
        key->set_string(u"Name", u"Duvuderora");
        key->set_string(u"Path", platform::path::from_native(HALVRA_STAGE_PLUGIN));
        key->set_string(u"DeviceType", u"Keyboard");
        registry::RegistryKey::create(registry::Root::current_user,
                                      u"SOFTWARE\\HALVRA\\GamingDevice");
    }
    ~PluginE2eTest() override {
        if (hub_) {
            ChildProcess close({HALVRA_POST, kHubTitle, "0x10"});
            close.wait();
            EXPECT_EQ(hub_->wait(5000), 0);
        }
    }

    void StartKeyboardAndHub() {
        board_ = std::make_unique<ChildProcess>(
            std::vector<std::string>{VIRTUAL_BOARD, "--control", control_path_});
        ASSERT_TRUE(board_->read_line().has_value());
        agent_ = std::make_unique<ChildProcess>(std::vector<std::string>{BOARD_AGENT});
        ASSERT_TRUE(WaitUntil([] { return Plug() == 1; }));
        StartHub();
    }
    void StartHub() {
        // The hub of an earlier test is gone: a second hub would end at once.
        ASSERT_TRUE(WaitUntil([] { return FindWindow(kHubTitle) == 0; }));
        hub_ = std::make_unique<ChildProcess>(std::vector<std::string>{DEVICE_HUB});
        unsigned long window = 0;
        ASSERT_TRUE(WaitUntil([&] { return (window = FindWindow(kHubTitle)) != 0; }));
        ASSERT_TRUE(WaitUntil([&] { return shapeprobe::geometry(window) == kHubBox; }));
        ASSERT_TRUE(WaitUntil([&] { return x11probe::is_mapped(window); }));
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
    }

    // What the agent writes when it sees the keyboard, for tests without a keyboard.
    static void MarkKeyboardPlugged() {
        auto key = registry::RegistryKey::create(registry::Root::current_user,
                                                 u"SOFTWARE\\HALVRA\\GamingDevice\\MECHANICAL");
        key->set_dword(u"DevicePlug", 1);
        platform::profile::write_int(settings::ConfigFilePath(), u"Setting", u"Plug", 1);
    }

    // What the screen shows at a point of the page now.
    platform::Color PixelAt(PagePoint point) {
        const std::string path = std::string(SCREENSHOT_FOLDER) + "probe.png";
        EXPECT_TRUE(
            screencapture::save_area(kHubBox.x, kHubBox.y, kHubBox.width, kHubBox.height, path));
        const platform::Bitmap shot = platform::load_bitmap(platform::path::from_native(path));
        if (shot.is_empty()) {
            return {};
        }
        return platform::to_color(shot.pixel(point.x, point.y));
    }

    std::unique_ptr<ChildProcess> board_;
    std::unique_ptr<ChildProcess> agent_;
    std::unique_ptr<ChildProcess> hub_;
};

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

// A point of a window found by its title, in screen coordinates.
void ClickIn(const shapeprobe::Box& box, int x, int y) {
    const std::string command = "xdotool mousemove " + std::to_string(box.x + x) + " " +
                                std::to_string(box.y + y) + " sleep 0.2 click 1";
    ASSERT_EQ(std::system(command.c_str()), 0);
}

shapeprobe::Box MappedWindow(const std::string& title) {
    unsigned long window = 0;
    EXPECT_TRUE(WaitUntil([&] {
        window = FindWindow(title);
        return window != 0 && x11probe::is_mapped(window);
    })) << title;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    return window != 0 ? shapeprobe::geometry(window) : shapeprobe::Box{};
}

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

} // namespace

namespace {

void Xdo(const std::string& arguments) {
    ASSERT_EQ(std::system(("xdotool " + arguments).c_str()), 0) << arguments;
}

void ClickScreen(int x, int y) {
    Xdo("mousemove " + std::to_string(x) + " " + std::to_string(y) + " sleep 0.2 click 1");
}

std::string HexOf(std::span<const MacroEvent> events) {
    std::string text;
    char digits[8];
    for (const MacroEvent& event : events) {
        std::snprintf(digits, sizeof digits, "%02X%02X%02X", event.b0, event.b1, event.b2);
        text += digits;
    }
    return text;
}

// The function panel opens beside the page, which the test's screen leaves no room for: the hub
// is first dragged by its title bar to the screen's left edge.
constexpr int kHubLeft = 0;
constexpr int kPanelLeft = kHubLeft + kHubBox.width;
constexpr int kLibraryTop = kHubBox.y + 48;

void ClickPage(int x, int y) {
    ClickScreen(kHubLeft + x, kHubBox.y + y);
}

} // namespace

// The user records a macro in the library of the function panel, drags it onto the selected key
// and applies: the keyboard's macro slot holds the recorded steps, as the saved file does.
TEST_F(PluginE2eTest, ARecordedMacroDraggedOntoAKeyReachesTheKeyboard) {
    StartKeyboardAndHub();
    const std::string title_bar =
        std::to_string(kHubBox.x + 200) + " " + std::to_string(kHubBox.y + 20);
    Xdo("mousemove " + title_bar + " sleep 0.2 mousedown 1 sleep 0.1 mousemove_relative -- -70 0 " +
        "sleep 0.1 mousemove_relative -- -70 0 sleep 0.2 mouseup 1");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ClickPage(463, 23); // the key assignment tab; its first key is selected
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ClickScreen(kPanelLeft + 221, kHubBox.y + 24); // the macro tab
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ClickScreen(kPanelLeft + 256, kLibraryTop + 24); // "+ Group"
    ASSERT_TRUE(WaitUntil([] { return FindWindow("Group") != 0; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Xdo("type --delay 30 Greetings");
    Xdo("key Return");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ClickScreen(kPanelLeft + 54, kLibraryTop + 329); // "New"
    unsigned long editor = 0;
    ASSERT_TRUE(WaitUntil([&] { return (editor = FindWindow("OstrelMacro")) != 0; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    const shapeprobe::Box box = shapeprobe::geometry(editor);
    ClickScreen(box.x + 190, box.y + 64);
    Xdo("type --delay 30 Hello");
    ClickScreen(box.x + 90, box.y + 442); // record
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Xdo("keydown h sleep 0.15 keyup h sleep 0.15 keydown i sleep 0.15 keyup i");
    Xdo("mousemove 1250 1000 sleep 0.15 mousedown 1 sleep 0.15 mouseup 1");
    ClickScreen(box.x + 90, box.y + 442); // stop
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(screencapture::save_area(box.x, box.y, box.width, box.height,
                                         SCREENSHOT_FOLDER "macro-editor-recorded.png"));
    ClickScreen(box.x + 575, box.y + 443); // OK
    ASSERT_TRUE(WaitUntil([] { return FindWindow("OstrelMacro") == 0; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(screencapture::save_area(kPanelLeft, kHubBox.y, 280, 640,
                                         SCREENSHOT_FOLDER "macro-library-panel.png"));

    const auto path = settings::MacroFilePath(u"Greetings", u"Hello");
    ASSERT_TRUE(path && fs::exists(platform::path::native(*path)));
    MacroRecord record{};
    ASSERT_EQ(settings::ReadMacroFile(*path, record), 6);
    const std::string steps = HexOf({record.events, 6});

    // Held on the first macro for the drag's delay, then dropped on the assignment well.
    Xdo("mousemove " + std::to_string(kPanelLeft + 45) + " " + std::to_string(kLibraryTop + 76) +
        " sleep 0.2 mousedown 1 sleep 0.4 mousemove 700 500 sleep 0.1 mousemove " +
        std::to_string(kHubLeft + 721) + " " + std::to_string(kHubBox.y + 395) +
        " sleep 0.2 mouseup 1");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(screencapture::save_area(kHubLeft, kHubBox.y, kHubBox.width + 280, kHubBox.height,
                                         SCREENSHOT_FOLDER "macro-on-key.png"));
    ClickPage(kApplyButton.x, kApplyButton.y);
    std::string dump;
    EXPECT_TRUE(WaitUntil([&] {
        dump = Board("dump");
        return dump.find(steps) != std::string::npos;
    })) << steps
        << "\n"
        << dump;
}
