#pragma once

// DeviceHub with the keyboard's real settings plug-in from the build's staged plug-in folder,
// BoardAgent and VirtualBoard as separate programs under Xvfb, and the pointer as a user's.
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
#include "settings/ProfileFile.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace plugin_e2e {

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
inline void Click(PagePoint point) {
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

// Runs xdotool with the arguments, as a user's hands on the pointer and the keyboard.
inline void Xdotool(const std::string& arguments) {
    ASSERT_EQ(std::system(("xdotool " + arguments).c_str()), 0) << arguments;
}

// A point of a window found by its title, in screen coordinates.
inline void ClickIn(const shapeprobe::Box& box, int x, int y) {
    const std::string command = "xdotool mousemove " + std::to_string(box.x + x) + " " +
                                std::to_string(box.y + y) + " sleep 0.2 click 1";
    ASSERT_EQ(std::system(command.c_str()), 0);
}

inline shapeprobe::Box MappedWindow(const std::string& title) {
    unsigned long window = 0;
    EXPECT_TRUE(WaitUntil([&] {
        window = FindWindow(title);
        return window != 0 && x11probe::is_mapped(window);
    })) << title;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    return window != 0 ? shapeprobe::geometry(window) : shapeprobe::Box{};
}

} // namespace plugin_e2e
