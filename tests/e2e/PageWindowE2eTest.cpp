// The page's own window buttons in the real hub on the X display, clicked where the staged
// description files place them: MIN has the window manager minimise the hub, CLOSE ends the hub
// without writing anything.
#include "PluginE2eFixture.h"
#include "tests/support/DescriptionLayout.h"

namespace {

using namespace plugin_e2e;

// The window manager's ICCCM state of a window: "Normal", "Iconic", or "" without one.
std::string WindowState(unsigned long window) {
    const std::string line =
        FirstLine("xprop -id " + std::to_string(window) + " WM_STATE 2>/dev/null | grep state:");
    const size_t colon = line.find(':');
    return colon == std::string::npos ? "" : line.substr(colon + 2);
}

std::string FileBytes(const std::u16string& path) {
    std::ifstream in(platform::path::native(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class PageWindowE2eTest : public PluginE2eTest {
protected:
    // The hub on the keyboard, without the agent, once its page shows (mode 1's colour bar is
    // red under its button); answers the hub's X11 window.
    unsigned long StartHubAlone() {
        MarkKeyboardPlugged();
        hub_ = std::make_unique<ChildProcess>(std::vector<std::string>{DEVICE_HUB});
        hub_box_ = MappedWindow(kHubTitle);
        const unsigned long hub = FindWindow(kHubTitle);
        const LayoutBox mode = layout_.Button("MAIN", "BUTTON_MODE_1");
        EXPECT_TRUE(WaitUntil([&] {
            return shapeprobe::pixel(hub, mode.middle_x(), mode.bottom() + 6) == 0xFF0000;
        })) << "the page did not show";
        return hub;
    }
    // Clicks a control of the page ("MAIN") or of a tab page (at (202, 48) in the page).
    void ClickControl(const std::string& item, const std::string& section = "MAIN") {
        const LayoutBox box = layout_.Button(section, item);
        ASSERT_FALSE(box.empty()) << item;
        const int x = section == "MAIN" ? 0 : 202;
        const int y = section == "MAIN" ? 0 : 48;
        ClickIn(hub_box_, x + box.middle_x(), y + box.middle_y());
    }

    DescriptionLayout layout_{HALVRA_STAGE_PLUGIN};
    shapeprobe::Box hub_box_{};
};

TEST_F(PageWindowE2eTest, MinimiseHandsTheHubToTheWindowManagerAsAnIcon) {
    if (std::getenv("HALVRA_WM") == nullptr) {
        GTEST_SKIP() << "minimising needs a window manager";
    }
    const unsigned long hub = StartHubAlone();
    ASSERT_NE(hub, 0u);
    ASSERT_TRUE(WaitUntil([&] { return WindowState(hub) == "Normal"; }));
    ClickControl("BUTTON_MIN");
    EXPECT_TRUE(WaitUntil([&] { return WindowState(hub) == "Iconic"; }, 5000))
        << "state " << WindowState(hub);
    EXPECT_EQ(FindWindow(kHubTitle), hub) << "the hub goes on";

    // Back from the icon, as its task-bar entry brings it, and closed with the page's CLOSE.
    Xdotool("windowactivate " + std::to_string(hub));
    ASSERT_TRUE(WaitUntil([&] { return WindowState(hub) == "Normal"; }, 5000));
    ASSERT_TRUE(WaitUntil([&] { return x11probe::is_mapped(hub); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    hub_box_ = shapeprobe::geometry(hub);
    ClickControl("BUTTON_CLOSE");
    EXPECT_EQ(hub_->wait(5000), 0);
    hub_.reset();
}

TEST_F(PageWindowE2eTest, CloseEndsTheHubWithoutWritingAnEdit) {
    ASSERT_NE(StartHubAlone(), 0u);
    const std::u16string config = settings::ConfigFilePath();
    const std::u16string profile = *settings::ProfileFilePath(u"Profile 1");
    ASSERT_TRUE(WaitUntil([&] { return !FileBytes(config).empty(); }));
    const std::string config_before = FileBytes(config);
    const std::string profile_before = FileBytes(profile);
    // An edit of the working settings: 125 Hz on the performance tab.
    ClickControl("BUTTON_PERFORMANCE");
    ClickControl("BUTTON_POLLING_1", "PERFORMANCE");
    ClickControl("BUTTON_CLOSE");
    EXPECT_EQ(hub_->wait(5000), 0);
    hub_.reset();
    EXPECT_EQ(FindWindow(kHubTitle), 0u);
    EXPECT_EQ(FileBytes(config), config_before);
    EXPECT_EQ(FileBytes(profile), profile_before);
}

} // namespace
