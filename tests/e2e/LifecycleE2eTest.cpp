// How the suite's programs end when the desktop ends them rather than the user: the X server
// going away (log-out), a connection killed as xkill does, and SIGTERM, SIGINT and SIGHUP. Each
// program ends with status 0 through its own shutdown: the agent records the keyboard as gone
// and tells the tray program, the hub saves the device it showed.
#include "AgentE2eFixture.h"
#include "WindowSearch.h"
#include "X11Probe.h"
#include "platform/base/Path.h"
#include "platform/system/RegistryKey.h"
#include "suite/DeviceRegistry.h"
#include "tests/support/ScopedEnvironment.h"

#include <csignal>

namespace {

namespace registry = platform::registry;

constexpr const char* kAgentTitle = "HALVRA_MECHANICAL_Hid";
constexpr const char* kHubTitle = "Halvra Customize Software";
constexpr const char* kTrayTitle = "Halvra Customize Software TrayNotifier";
constexpr const char* kNoticeTitle = "Halvra Customize Software Notice";

uint32_t DevicePlug() {
    uint32_t plugged = 99;
    if (auto key = registry::RegistryKey::open(registry::Root::current_user,
                                               suite::DeviceKeyPath(suite::kDeviceKeyName))) {
        key->query_dword(suite::kDevicePlugValue, plugged);
    }
    return plugged;
}

std::u16string ExitDevice() {
    std::u16string name;
    if (auto key =
            registry::RegistryKey::open(registry::Root::current_user, suite::kDeviceListKey)) {
        key->query_string(suite::kExitDeviceValue, name, 520);
    }
    return name;
}

class LifecycleE2eTest : public AgentE2eFixture {
protected:
    LifecycleE2eTest() {
        auto key = registry::RegistryKey::create(registry::Root::local_machine,
                                                 suite::DeviceKeyPath(suite::kDeviceKeyName));
        key->set_string(u"Dll", u"Setting.so");
        key->set_string(u"Name", suite::kDeviceKeyName);
        key->set_string(u"Path", platform::path::from_native(std::string(TEST_PLUGINS) + "page"));
        key->set_string(u"DeviceType", u"Keyboard");
    }

    // The keyboard, the agent that found it, the tray program and the hub showing its page, all
    // on the display $DISPLAY names.
    void StartSuite() {
        board_ = Start({VIRTUAL_BOARD, "--control", control_path_});
        ASSERT_TRUE(board_->read_line().has_value());
        tray_ = Start({TRAY_NOTIFIER});
        ASSERT_TRUE(WaitUntil([] { return FindWindow(kTrayTitle) != 0; }));
        agent_ = Start({BOARD_AGENT});
        ASSERT_TRUE(WaitUntil([] { return DevicePlug() == 1; }));
        hub_ = Start({DEVICE_HUB});
        ASSERT_TRUE(hub_->wait_for_line("page 1000x640", 10000));
    }

    static std::unique_ptr<ChildProcess> Start(std::vector<std::string> arguments) {
        return std::make_unique<ChildProcess>(arguments);
    }

    // Each program ended with status 0, and what it leaves behind says so.
    void ExpectCleanEnd() {
        EXPECT_EQ(agent_->wait(10000), 0) << "agent";
        EXPECT_EQ(hub_->wait(10000), 0) << "hub";
        EXPECT_EQ(tray_->wait(10000), 0) << "tray";
        EXPECT_EQ(DevicePlug(), 0u);
        EXPECT_EQ(Plug(), 0);
        EXPECT_EQ(ExitDevice(), suite::kDeviceKeyName);
    }

    std::unique_ptr<ChildProcess> board_, tray_, agent_, hub_;
};

// A private X server, ended as at log-out; under a window manager when the run names one.
TEST_F(LifecycleE2eTest, KillingTheXServerEndsAgentHubAndTrayWithStatusZero) {
    ChildProcess server({"/usr/bin/Xvfb", "-displayfd", "1", "-nolisten", "tcp", "-noreset",
                         "-screen", "0", "1280x1024x24"});
    const auto number = server.read_line(10000);
    ASSERT_TRUE(number.has_value()) << "Xvfb did not start";
    ScopedEnvironment environment;
    environment.set("DISPLAY", ":" + *number);
    std::unique_ptr<ChildProcess> manager;
    if (std::getenv("HALVRA_WM")) {
        // The manager runs as long as the server does; xprop -spy ends with it.
        manager = Start({WITH_WINDOW_MANAGER, "xprop", "-root", "-spy", "_NET_ACTIVE_WINDOW"});
        ASSERT_TRUE(WaitUntil([] {
            return std::system("xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window "
                               "id'") == 0;
        }));
    }
    StartSuite();
    ::kill(server.pid(), SIGTERM);
    EXPECT_EQ(server.wait(10000), 0);
    ExpectCleanEnd();
}

// xkill and a window manager's last resort close the program's connection from the server's side.
TEST_F(LifecycleE2eTest, KillingEachProgramsConnectionEndsItWithStatusZero) {
    StartSuite();
    for (const char* title : {kHubTitle, kAgentTitle, kTrayTitle}) {
        const unsigned long window = x11probe::find_titled(title);
        ASSERT_NE(window, 0u) << title;
        EXPECT_EQ(std::system(("xdotool windowkill " + std::to_string(window)).c_str()), 0)
            << title;
    }
    ExpectCleanEnd();
}

class LifecycleSignalTest : public LifecycleE2eTest, public testing::WithParamInterface<int> {};

// The agent goes first: the tray program hears that the keyboard is gone and says so.
TEST_P(LifecycleSignalTest, EndsEachProgramWithStatusZero) {
    StartSuite();
    ::kill(agent_->pid(), GetParam());
    EXPECT_TRUE(WaitUntil([] {
        const unsigned long notice = FindWindow(kNoticeTitle);
        return notice != 0 && x11probe::is_mapped(notice);
    })) << "the tray's notice of the keyboard gone";
    ::kill(hub_->pid(), GetParam());
    ::kill(tray_->pid(), GetParam());
    ExpectCleanEnd();
}

INSTANTIATE_TEST_SUITE_P(TermIntHup, LifecycleSignalTest, testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

TEST(AgentWithoutDisplay, SaysSoInOneLineAndFails) {
    ChildProcess agent({"/usr/bin/env", "-u", "DISPLAY", "sh", "-c", BOARD_AGENT " 2>&1"});
    EXPECT_EQ(agent.read_line(),
              "BoardAgent: needs an X11 display: DISPLAY is not set or cannot be reached");
    EXPECT_EQ(agent.wait(), 2) << "a status a service manager retries on";
}

} // namespace
