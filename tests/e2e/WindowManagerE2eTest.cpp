// The hub, its dialogs and its function panel as a window manager sees them (also run under
// openbox and icewm): the desktop's close, dialogs centred over the hub and owned by it, the
// panel beside the hub wherever the manager puts it, and no move of the hub behind its dialog.
#include "PluginE2eFixture.h"

#include <cstdlib>

namespace {

using namespace plugin_e2e;

// Points of the page (hub coordinates): the key F2 and the assignment well, which open the
// single-key dialog, and a spot of the hub that no dialog centred over it covers.
constexpr PagePoint kF2{352, 117};
constexpr PagePoint kWell{721, 395};
constexpr PagePoint kHubCorner{60, 600};
// The width of run-under-xvfb's screen.
constexpr int kScreenWidth = 1280;

// The window manager the test runs under (named by run-under-xvfb's HALVRA_WM), "" for none.
std::string ManagerName() {
    const char* manager = std::getenv("HALVRA_WM");
    return manager != nullptr ? manager : "";
}

bool Holds(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The hub's owned window of the type (the dialog or the panel) once it is mapped, 0 if none
// comes.
unsigned long OwnedWindow(unsigned long hub, const std::string& type) {
    unsigned long found = 0;
    WaitUntil([&] {
        for (const unsigned long window : x11probe::transients_of(hub)) {
            if (Holds(x11probe::manager_hints(window).types, type) && x11probe::is_mapped(window)) {
                found = window;
            }
        }
        return found != 0;
    });
    return found;
}

// Whether the box lies centred over the hub, to a pixel of rounding.
bool CentredOverHub(const shapeprobe::Box& box) {
    return std::abs((box.x + box.width / 2) - (kHubBox.x + kHubBox.width / 2)) <= 1 &&
           std::abs((box.y + box.height / 2) - (kHubBox.y + kHubBox.height / 2)) <= 1;
}

std::u16string ExitDeviceName() {
    auto key = registry::RegistryKey::open(registry::Root::current_user,
                                           u"SOFTWARE\\HALVRA\\GamingDevice");
    std::u16string name;
    if (key) {
        key->query_string(u"ExitDeviceName", name, 260 * sizeof(char16_t));
    }
    return name;
}

class WindowManagerE2eTest : public PluginE2eTest {
protected:
    // The hub is closed as the desktop closes it, which needs no search for its window.
    void TearDown() override {
        if (hub_ && hub != 0) {
            x11probe::send_protocol(hub, "WM_DELETE_WINDOW");
            EXPECT_EQ(hub_->wait(10000), 0);
            hub_.reset();
        }
    }
    void StartAll() {
        StartKeyboardAndHub();
        hub = FindWindow(kHubTitle);
        ASSERT_NE(hub, 0u);
    }
    // The desktop closes the hub: it ends with status 0 and keeps the device shown last.
    void ExpectClosedCleanly() {
        ASSERT_EQ(hub_->wait(10000), 0);
        hub_.reset();
        EXPECT_EQ(ExitDeviceName(), u"MECHANICAL");
    }
    // A dialog opened over the hub is its modal dialog, centred over it. A click on the hub
    // behind it brings the dialog forward and moves nothing, also when the pointer goes on
    // without a button; Escape then cancels the dialog.
    void ExpectModalDialogOfHub(const char* name) {
        SCOPED_TRACE(name);
        const unsigned long dialog = OwnedWindow(hub, "_NET_WM_WINDOW_TYPE_DIALOG");
        ASSERT_NE(dialog, 0u);
        EXPECT_TRUE(Holds(x11probe::manager_hints(dialog).states, "_NET_WM_STATE_MODAL"));
        // Opened by a click: the manager learns the click's time and gives the dialog the focus.
        EXPECT_NE(x11probe::cardinal(dialog, "_NET_WM_USER_TIME"), 0u);
        EXPECT_TRUE(WaitUntil([&] { return CentredOverHub(shapeprobe::geometry(dialog)); }))
            << shapeprobe::geometry(dialog).x << "," << shapeprobe::geometry(dialog).y;
        const std::string manager = ManagerName().empty() ? "bare" : ManagerName();
        const std::string shot =
            std::string(SCREENSHOT_FOLDER) + "hub-" + name + "-" + manager + ".png";
        EXPECT_TRUE(screencapture::save_area(0, 0, kScreenWidth, 1024, shot));
        Click(kHubCorner);
        Xdotool("mousemove_relative 150 80 sleep 0.3 mousemove_relative 150 80 sleep 0.3");
        EXPECT_EQ(shapeprobe::geometry(hub), kHubBox);
        EXPECT_TRUE(WaitUntil([&] { return x11probe::focused_window() == dialog; }));
        Xdotool("key Escape");
        EXPECT_TRUE(WaitUntil([&] { return !x11probe::is_mapped(dialog); }));
        EXPECT_EQ(shapeprobe::geometry(hub), kHubBox);
    }

    unsigned long hub = 0;
};

} // namespace

TEST_F(WindowManagerE2eTest, TheDesktopsCloseEndsTheHubAndSavesTheExitDevice) {
    StartAll();
    x11probe::send_protocol(hub, "WM_DELETE_WINDOW");
    ExpectClosedCleanly();
}

TEST_F(WindowManagerE2eTest, AltF4AndTheTaskBarsCloseEndTheHub) {
    if (ManagerName().empty()) {
        GTEST_SKIP() << "the manager's keys and requests need a window manager";
    }
    StartAll();
    Xdotool("windowactivate --sync " + std::to_string(hub) + " sleep 0.3 key alt+F4");
    ExpectClosedCleanly();

    StartAll();
    x11probe::request_close(hub);
    ExpectClosedCleanly();
}

TEST_F(WindowManagerE2eTest, EachDialogIsTheHubsModalDialogCentredOverIt) {
    StartAll();
    Click(kManageButton);
    ExpectModalDialogOfHub("profile-manager");
    Click(kF2);
    Click(kWell);
    ExpectModalDialogOfHub("single-key");
}

TEST_F(WindowManagerE2eTest, ThePanelFollowsTheHubAndIsMinimisedWithIt) {
    StartAll();
    const unsigned long panel = OwnedWindow(hub, "_NET_WM_WINDOW_TYPE_UTILITY");
    ASSERT_NE(panel, 0u);
    // The panel lies at the hub's right edge, or as far right as a manager that keeps windows
    // on the screen lets it when the screen is too narrow for both.
    const auto beside = [&](const shapeprobe::Box& box) {
        const shapeprobe::Box at = shapeprobe::geometry(panel);
        const bool right_edge = at.x == box.x + box.width || at.x + at.width == kScreenWidth;
        return right_edge && at.y == box.y;
    };
    EXPECT_TRUE(WaitUntil([&] { return beside(kHubBox); }))
        << shapeprobe::geometry(panel).x << "," << shapeprobe::geometry(panel).y;

    Xdotool("windowmove " + std::to_string(hub) + " 40 100");
    const shapeprobe::Box moved{40, 100, kHubBox.width, kHubBox.height};
    EXPECT_TRUE(WaitUntil([&] { return shapeprobe::geometry(hub) == moved && beside(moved); }))
        << "hub " << shapeprobe::geometry(hub).x << "," << shapeprobe::geometry(hub).y << " panel "
        << shapeprobe::geometry(panel).x << "," << shapeprobe::geometry(panel).y;

    if (!ManagerName().empty()) {
        Xdotool("windowminimize --sync " + std::to_string(hub));
        EXPECT_TRUE(WaitUntil([&] { return !x11probe::is_mapped(panel); }));
        Xdotool("windowactivate --sync " + std::to_string(hub));
        EXPECT_TRUE(WaitUntil([&] { return x11probe::is_mapped(panel) && beside(moved); }));
    }
}
