// DeviceHub as a real program on an X11 display, with BoardAgent and VirtualBoard running and a
// test page plug-in registered as the keyboard's settings plug-in.
#include "AgentE2eFixture.h"
#include "ScreenCapture.h"
#include "ShapeProbe.h"
#include "WindowSearch.h"
#include "X11Probe.h"
#include "platform/base/Path.h"
#include "platform/system/PrivateProfile.h"
#include "platform/system/RegistryKey.h"
#include "suite/DeviceRegistry.h"
#include "ui/skin/ButtonLayout.h"
#include "ui/xml/DescriptionFile.h"
#include "ui/xml/XmlDocument.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

namespace registry = platform::registry;

constexpr const char* kHubTitle = "Halvra Customize Software";
// The hub is 1000 x 640, centred on the 1280 x 1024 screen of run-under-xvfb.
constexpr shapeprobe::Box kHubBox{140, 192, 1000, 640};
// The colour of the band at the top of the hub's surface and of the test page alike.
constexpr unsigned long kBandColour = 0x22262D;

void Registry(std::u16string_view key_name, const char* page_variant) {
    auto key = registry::RegistryKey::create(registry::Root::local_machine,
                                             suite::DeviceKeyPath(key_name));
    ASSERT_TRUE(key);
    key->set_string(u"Dll", u"Setting.so");
    key->set_string(u"Name", key_name);
    key->set_string(u"Path", platform::path::from_native(std::string(TEST_PLUGINS) + page_variant));
    key->set_string(u"DeviceType", u"Keyboard");
}

// Whether the window is on the screen with its band painted. A window's pixels can be read only
// while it is mapped: reading them before is an X error that ends the test program.
bool FirstFrameShown(unsigned long window) {
    return x11probe::is_mapped(window) && shapeprobe::pixel(window, 500, 20) == kBandColour;
}

class HubE2eTest : public AgentE2eFixture {
protected:
    HubE2eTest() {
        Registry(suite::kDeviceKeyName, "page");
        registry::RegistryKey::create(registry::Root::current_user, suite::kDeviceListKey);
    }
    // Starts the virtual keyboard and the agent, and waits until the agent saw the keyboard.
    void StartKeyboard() {
        board_ = std::make_unique<ChildProcess>(
            std::vector<std::string>{VIRTUAL_BOARD, "--control", control_path_});
        ASSERT_TRUE(board_->read_line().has_value());
        agent_ = std::make_unique<ChildProcess>(std::vector<std::string>{BOARD_AGENT});
        ASSERT_TRUE(WaitUntil([] { return Plug() == 1; }));
    }
    // Registers a second plugged device that enumerates before the keyboard.
    void AddSecondDevice() {
        Registry(u"AAA", "small_page");
        const std::u16string config = platform::path::from_native(
            (root_ / "config" / "Halvra Customize Software" / "AAA" / "config.ini").string());
        std::filesystem::create_directories(root_ / "config" / "Halvra Customize Software" / "AAA");
        platform::profile::write_int(config, u"Setting", u"Plug", 1);
    }

    std::unique_ptr<ChildProcess> board_;
    std::unique_ptr<ChildProcess> agent_;
};

TEST_F(HubE2eTest, ShowsTheKeyboardsPageInAShapedWindowAndStaysTheOnlyHub) {
    StartKeyboard();
    ChildProcess hub({DEVICE_HUB});
    ASSERT_TRUE(hub.wait_for_line("page 1000x640", 10000));
    unsigned long window = 0;
    ASSERT_TRUE(WaitUntil([&] { return (window = FindWindow(kHubTitle)) != 0; }));
    ASSERT_TRUE(WaitUntil([&] { return shapeprobe::geometry(window) == kHubBox; }))
        << shapeprobe::geometry(window).x << "," << shapeprobe::geometry(window).y;
    EXPECT_GT(shapeprobe::bounding_shape(window).size(), 1u) << "rounded corners";
    const auto icon = screencapture::icon_size(window);
    EXPECT_EQ(icon.width, 48u);
    EXPECT_EQ(icon.height, 48u);
    EXPECT_TRUE(WaitUntil([&] { return FirstFrameShown(window); })) << "the page's header";
    EXPECT_TRUE(screencapture::save_area(kHubBox.x - 20, kHubBox.y - 20, kHubBox.width + 40,
                                         kHubBox.height + 40, SCREENSHOT_FOLDER "hub.png"));

    ChildProcess second({DEVICE_HUB});
    EXPECT_EQ(second.wait(3000), 0);
    EXPECT_EQ(FindWindow(kHubTitle), window);
}

// Started again from a launcher, the hub ends at once and brings the running hub to the front:
// above the window that covered it, out of the task bar when it was minimised, active.
TEST_F(HubE2eTest, ASecondStartBringsTheRunningHubToTheFront) {
    StartKeyboard();
    ChildProcess hub({DEVICE_HUB});
    ASSERT_TRUE(hub.wait_for_line("page 1000x640", 10000));
    unsigned long window = 0;
    ASSERT_TRUE(WaitUntil([&] { return (window = FindWindow(kHubTitle)) != 0; }));
    ASSERT_TRUE(WaitUntil([&] { return FirstFrameShown(window); }));
    // People see the product's name; the menu entry finds the window by its class.
    EXPECT_EQ(x11probe::caption(window), "Halvra");
    EXPECT_EQ(x11probe::class_name(window), "Halvra");

    const char* manager = std::getenv("HALVRA_WM");
    const bool managed = manager && *manager;
    const auto box = shapeprobe::geometry(window);
    const unsigned long other = x11probe::map_other_window(box.x, box.y, box.width, box.height);
    ASSERT_TRUE(WaitUntil([&] { return x11probe::is_above(other, window); }));
    if (managed) {
        std::system(("xdotool windowminimize " + std::to_string(window)).c_str());
        ASSERT_TRUE(WaitUntil([&] { return x11probe::is_minimised(window); }));
    }

    const std::string startup_id = "halvra-e2e-" + std::to_string(getpid()) + "_TIME" +
                                   std::to_string(x11probe::server_time());
    ::setenv("DESKTOP_STARTUP_ID", startup_id.c_str(), 1);
    ChildProcess second({DEVICE_HUB});
    ::unsetenv("DESKTOP_STARTUP_ID");
    EXPECT_EQ(second.wait(3000), 0);
    EXPECT_EQ(FindWindow(kHubTitle), window);
    EXPECT_TRUE(WaitUntil([&] {
        return x11probe::is_above(window, other) && !x11probe::is_minimised(window) &&
               (!managed || x11probe::active_window() == window);
    })) << "active "
        << x11probe::active_window() << ", hub " << window;
    EXPECT_TRUE(WaitUntil([&] { return FirstFrameShown(window); })) << "painted again";
    EXPECT_TRUE(screencapture::save_area(0, 0, 1280, 1024, SCREENSHOT_FOLDER "hub_raised.png"));
}

TEST_F(HubE2eTest, WithoutAPluginTheHubShowsItsOwnSurfaceAndIsDraggedByIt) {
    Registry(suite::kDeviceKeyName, "missing");
    StartKeyboard();
    ChildProcess hub({DEVICE_HUB});
    unsigned long window = 0;
    ASSERT_TRUE(WaitUntil([&] { return (window = FindWindow(kHubTitle)) != 0; }));
    ASSERT_TRUE(WaitUntil([&] { return shapeprobe::geometry(window) == kHubBox; }));
    EXPECT_TRUE(WaitUntil([&] { return FirstFrameShown(window); }))
        << "the title band of the hub's surface";
    EXPECT_TRUE(screencapture::save_area(kHubBox.x, kHubBox.y, kHubBox.width, kHubBox.height,
                                         SCREENSHOT_FOLDER "hub_without_page.png"));

    const int x = kHubBox.x + 300, y = kHubBox.y + 20;
    const auto run = [](const std::string& arguments) {
        std::system(("xdotool " + arguments).c_str());
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
    };
    run("mousemove " + std::to_string(x) + " " + std::to_string(y) + " mousedown 1");
    run("mousemove " + std::to_string(x + 20) + " " + std::to_string(y + 10));
    run("mousemove " + std::to_string(x + 50) + " " + std::to_string(y + 40) + " mouseup 1");
    const shapeprobe::Box moved{kHubBox.x + 50, kHubBox.y + 40, kHubBox.width, kHubBox.height};
    EXPECT_TRUE(WaitUntil([&] { return shapeprobe::geometry(window) == moved; }))
        << shapeprobe::geometry(window).x << "," << shapeprobe::geometry(window).y;
}

// Where the hub's description file places the close button of its own surface.
platform::Rect CloseButtonOfSurface() {
    CXmlDocument buttons;
    LoadDescriptionFile(buttons, platform::path::from_native(HUB_FOLDER), u"FrameButtons.xml");
    return ParseButtonLayout(LookupText(buttons, u"BASE", u"BUTTON_CLOSE")).rect;
}

// Starts a hub without a page, clicks at a point of it (in its own coordinates) and presses the
// keys, as a user does; answers the hub's exit status.
int ClickIntoHubWithoutPage(int x, int y, const std::string& keys) {
    ChildProcess hub({DEVICE_HUB});
    unsigned long window = 0;
    EXPECT_TRUE(WaitUntil([&] { return (window = FindWindow(kHubTitle)) != 0; }));
    EXPECT_TRUE(WaitUntil([&] { return FirstFrameShown(window); }));
    const shapeprobe::Box box = shapeprobe::geometry(window);
    const std::string command = "xdotool mousemove " + std::to_string(box.x + x) + " " +
                                std::to_string(box.y + y) + " sleep 0.2 click 1 sleep 0.2" + keys;
    EXPECT_EQ(std::system(command.c_str()), 0);
    const int status = hub.wait(10000);
    EXPECT_TRUE(WaitUntil([] { return FindWindow(kHubTitle) == 0; }));
    return status;
}

// A hub without a page is a plain window: the close button on its band, where the description
// file places it, closes it.
TEST_F(HubE2eTest, WithoutAPluginTheCloseButtonClosesTheHub) {
    Registry(suite::kDeviceKeyName, "missing");
    StartKeyboard();
    const platform::Rect button = CloseButtonOfSurface();
    ASSERT_FALSE(button.is_empty());
    EXPECT_EQ(ClickIntoHubWithoutPage(button.left + button.width() / 2,
                                      button.top + button.height() / 2, ""),
              0);
}

TEST_F(HubE2eTest, WithoutAPluginEscapeClosesTheHub) {
    Registry(suite::kDeviceKeyName, "missing");
    StartKeyboard();
    EXPECT_EQ(ClickIntoHubWithoutPage(500, 300, " key Escape"), 0);
}

// The agent writes DevicePlug = 0 before it tells the hub, so the hub finds the keyboard gone.
TEST_F(HubE2eTest, UnpluggingTheKeyboardClosesTheHub) {
    StartKeyboard();
    ChildProcess hub({DEVICE_HUB});
    ASSERT_TRUE(hub.wait_for_line("page 1000x640", 10000));
    Board("unplug");
    EXPECT_TRUE(hub.wait_for_line("page closed", 10000));
    EXPECT_EQ(hub.wait(5000), 0);
}

TEST_F(HubE2eTest, WithNothingPluggedTheWarningComesAndEnterClosesTheHub) {
    ChildProcess hub({DEVICE_HUB});
    unsigned long warning = 0;
    ASSERT_TRUE(WaitUntil([&] { return (warning = FindWindow("QX7Waning")) != 0; }));
    ASSERT_TRUE(WaitUntil([&] { return x11probe::is_mapped(warning); }));
    EXPECT_EQ(FindWindow(kHubTitle) != 0 && x11probe::is_mapped(FindWindow(kHubTitle)), false);
    const auto box = shapeprobe::geometry(warning);
    std::system(("xdotool mousemove " + std::to_string(box.x + 30) + " " +
                 std::to_string(box.y + 100) + " click 1")
                    .c_str());
    // A window manager hands the focus over in its own time; the key goes where the focus is.
    ASSERT_TRUE(WaitUntil([&] { return x11probe::focused_window() == warning; }));
    std::system("xdotool key Return");
    EXPECT_EQ(hub.wait(5000), 0);
}

TEST_F(HubE2eTest, TheDeviceShownLastIsShownAgainAtTheNextStart) {
    StartKeyboard();
    AddSecondDevice();
    {
        ChildProcess hub({DEVICE_HUB});
        ASSERT_TRUE(hub.wait_for_line("page 800x500", 10000)) << "AAA comes first";
        ASSERT_TRUE(hub.wait_for_line("neighbours |MECHANICAL"));
        ChildProcess next({HALVRA_POST, kHubTitle, "0x5400", "0", "1"});
        EXPECT_EQ(next.wait(), 0);
        ASSERT_TRUE(hub.wait_for_line("page 1000x640", 10000));
        ChildProcess close({HALVRA_POST, kHubTitle, "0x10"});
        EXPECT_EQ(close.wait(), 0);
        EXPECT_EQ(hub.wait(5000), 0);
    }
    ChildProcess hub({DEVICE_HUB});
    EXPECT_TRUE(hub.wait_for_line("page 1000x640", 10000));
    ChildProcess close({HALVRA_POST, kHubTitle, "0x10"});
    EXPECT_EQ(hub.wait(5000), 0);
}

} // namespace
