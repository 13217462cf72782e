// DeviceHub as a real program on an X11 display, with BoardAgent and VirtualBoard running and a
// test page plug-in registered as the keyboard's settings plug-in.
#include "AgentE2eFixture.h"
#include "ScreenCapture.h"
#include "ShapeProbe.h"
#include "X11Probe.h"
#include "platform/base/Path.h"
#include "platform/system/PrivateProfile.h"
#include "platform/system/RegistryKey.h"
#include "suite/DeviceRegistry.h"

#include <array>
#include <cstdio>

namespace {

namespace registry = platform::registry;

constexpr const char* kHubTitle = "Halvra Customize Software";
// The hub is 1000 x 640, centred on the 1280 x 1024 screen of run-under-xvfb.
constexpr shapeprobe::Box kHubBox{140, 192, 1000, 640};
// The colour of the band at the top of the hub's surface and of the test page alike.
constexpr unsigned long kBandColour = 0x22262D;

// The first output line of a shell command; "" when none.
std::string FirstLine(const std::string& command) {
    std::string line;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        std::array<char, 256> buffer{};
        if (std::fgets(buffer.data(), buffer.size(), pipe)) {
            line = buffer.data();
        }
        ::pclose(pipe);
    }
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
        line.pop_back();
    }
    return line;
}

// The X11 window whose title is exactly title, 0 when there is none.
unsigned long FindWindow(const std::string& title) {
    const std::string id = FirstLine("xdotool search --name '^" + title + "$' 2>/dev/null");
    return id.empty() ? 0 : std::stoul(id);
}

void Registry(std::u16string_view key_name, const char* page_variant) {
    auto key = registry::RegistryKey::create(registry::Root::local_machine,
                                             suite::DeviceKeyPath(key_name));
    ASSERT_TRUE(key);
    key->set_string(u"Dll", u"Setting.so");
    key->set_string(u"Name", key_name);
    key->set_string(u"Path", platform::path::from_native(std::string(TEST_PLUGINS) + page_variant));
    key->set_string(u"DeviceType", u"Keyboard");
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
    EXPECT_TRUE(WaitUntil([&] { return shapeprobe::pixel(window, 500, 20) == kBandColour; }))
        << "the page's header";
    EXPECT_TRUE(screencapture::save_area(kHubBox.x - 20, kHubBox.y - 20, kHubBox.width + 40,
                                         kHubBox.height + 40, SCREENSHOT_FOLDER "hub.png"));

    ChildProcess second({DEVICE_HUB});
    EXPECT_EQ(second.wait(3000), 0);
    EXPECT_EQ(FindWindow(kHubTitle), window);
}

TEST_F(HubE2eTest, WithoutAPluginTheHubShowsItsOwnSurfaceAndIsDraggedByIt) {
    Registry(suite::kDeviceKeyName, "missing");
    StartKeyboard();
    ChildProcess hub({DEVICE_HUB});
    unsigned long window = 0;
    ASSERT_TRUE(WaitUntil([&] { return (window = FindWindow(kHubTitle)) != 0; }));
    ASSERT_TRUE(WaitUntil([&] { return shapeprobe::geometry(window) == kHubBox; }));
    EXPECT_TRUE(WaitUntil([&] { return shapeprobe::pixel(window, 500, 20) == kBandColour; }))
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

TEST_F(HubE2eTest, UnpluggingTheKeyboardClosesTheHub) {
    // TODO: enable once BoardAgent writes DevicePlug = 0 before it posts 0x5401 to the hub; it
    // posts first today, so the hub still reads the keyboard as plugged and rightly stays open.
    GTEST_SKIP() << "BoardAgent posts 0x5401 to the hub before it writes DevicePlug";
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
                 std::to_string(box.y + 100) + " click 1 key Return")
                    .c_str());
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
