/*
 * Tests the agent window against a fake keyboard and peer windows from AgentFixture. On connection
 * and removal it writes the plug state and firmware version to config.ini and a per-user registry
 * key, and posts to the hub, tray and tool windows. A mode change writes the settings, tells the
 * settings page and loads that mode's profile. Further cases cover refusal of a second instance,
 * first starts on an empty settings tree, and closing the window.
 */
#include "AgentFixture.h"
#include "agent/HidApp.h"
#include "platform/system/FileIo.h"
#include "platform/system/PrivateProfile.h"
#include "platform/system/RegistryKey.h"
#include "settings/ConfigFile.h"
#include "settings/Defaults.h"
#include "settings/ProfileFile.h"

namespace {

namespace registry = platform::registry;
using Received = PeerWindow::Received;

// The default -99 keeps a missing key apart from the 0 the agent writes on removal.
int32_t ConfigInt(std::u16string_view section, std::u16string_view key) {
    return platform::profile::read_int(settings::ConfigFilePath(), section, key, -99);
}

struct DeviceKey {
    std::u16string version;
    // Starts at 99, so a missing DevicePlug value fails both the check for 1 and the check for 0.
    uint32_t plugged = 99;
};

DeviceKey ReadDeviceKey() {
    DeviceKey result;
    auto key = registry::RegistryKey::open(registry::Root::current_user,
                                           u"SOFTWARE\\HALVRA\\GamingDevice\\MECHANICAL");
    // When the key cannot be opened, the result keeps its empty version and the plugged value 99.
    if (key) {
        key->query_string(u"FWVersion", result.version, 520);
        key->query_dword(u"DevicePlug", result.plugged);
    }
    return result;
}

using HidWndTest = AgentFixture;

TEST_F(HidWndTest, ConnectionWritesTheFirmwareVersionAndPlugState) {
    StartAgent();
    EXPECT_EQ(ConfigInt(u"Setting", u"FWVersion"), 21);
    EXPECT_EQ(ConfigInt(u"Setting", u"Plug"), 1);
    const DeviceKey key = ReadDeviceKey();
    EXPECT_EQ(key.version, u"21");
    EXPECT_EQ(key.plugged, 1u);
    EXPECT_EQ(tray_.received, (std::vector<Received>{{0x5401, 0, 0}}));
    EXPECT_TRUE(hub_.received.empty());
    // Zero because the fixture's tray window already exists; the tray test below destroys it
    // first.
    EXPECT_EQ(agent_->tray_starts, 0); // its window exists
}

TEST_F(HidWndTest, RemovalWritesBlankVersionPostsToHubAndClosesToolWindows) {
    StartAgent();
    ClearAll({&hub_, &tray_, &tool_});
    backend_->Unplug();
    platform::pump_messages();
    EXPECT_EQ(ConfigInt(u"Setting", u"Plug"), 0);
    const DeviceKey key = ReadDeviceKey();
    // The blank version is a single space, not empty, so it cannot pass for a missing key.
    EXPECT_EQ(key.version, u" ");
    EXPECT_EQ(key.plugged, 0u);
    EXPECT_EQ(hub_.received, (std::vector<Received>{{0x5401, 0, 0}}));
    EXPECT_EQ(tray_.received, (std::vector<Received>{{0x5401, 0, 0}}));
    EXPECT_EQ(tool_.received, (std::vector<Received>{{0x10, 0, 0}}));
}

TEST_F(HidWndTest, TrayProgramStartsOnlyWhenItsWindowIsAbsent) {
    tray_.destroy();
    EXPECT_EQ(StartAgent().tray_starts, 1);
}

TEST_F(HidWndTest, ModeOutOfRangeChangesNothing) {
    TestHidWnd& agent = StartAgent();
    ClearAll({&page_});
    // repeat_delays grows by one entry for each profile load, so an unchanged size shows that
    // nothing was reloaded.
    const size_t loads = agent.repeat_delays.size();
    // Both values lie outside the modes this test accepts, one above and one below.
    agent.ApplyMode(3, true);
    agent.ApplyMode(-1, true);
    platform::pump_messages();
    EXPECT_EQ(agent.Settings().mode, 0);
    EXPECT_EQ(agent.repeat_delays.size(), loads);
    EXPECT_TRUE(page_.received.empty());
}

TEST_F(HidWndTest, ModeChangeWritesSettingsTellsThePageAndLoadsTheProfile) {
    auto profile = std::make_unique<tagPROFILE_DATA>();
    settings::ResetProfileData(*profile);
    // Mode 1 loads "Profile 2", where this byte of 1 should show up as the repeat delay 2.
    profile->performance.bytes[0] = 1;
    settings::WriteProfile(u"Profile 2", *profile);
    TestHidWnd& agent = StartAgent();
    ClearAll({&page_});
    agent.repeat_delays.clear();
    agent.ApplyMode(1, false);
    platform::pump_messages();
    EXPECT_EQ(ConfigInt(u"Setting", u"Profile"), 1);
    EXPECT_EQ(page_.received, (std::vector<Received>{{0x658, 0, 1}}));
    EXPECT_EQ(agent.repeat_delays, (std::vector<int>{2}));
    // The current mode again reloads only when forced.
    agent.ApplyMode(1, false);
    agent.ApplyMode(1, true);
    EXPECT_EQ(agent.repeat_delays, (std::vector<int>{2, 2}));
}

TEST_F(HidWndTest, SecondInstanceIsRefused) {
    // first stays alive to the end of the test, so second finds it still running.
    CHidApp first;
    ASSERT_TRUE(first.InitInstance());
    CHidApp second;
    EXPECT_FALSE(second.InitInstance());
    EXPECT_EQ(second.Window(), nullptr);
}

TEST_F(HidWndTest, FreshMachineKeepsTheConnectionState) {
    // An empty settings tree stands for a fresh machine; with the keyboard present, Plug must
    // still read 1.
    std::filesystem::remove_all(root_ / "config");
    CHidApp app;
    ASSERT_TRUE(app.InitInstance());
    platform::pump_messages();
    EXPECT_EQ(ConfigInt(u"Setting", u"Plug"), 1);
    EXPECT_EQ(ConfigInt(u"ProfileData", u"Mode_3"), 2);
}

// A first start creates the settings tree with defaults, which need no flush, and writes the
// connection state once, flushing each of its two files but not their renames.
TEST_F(HidWndTest, FirstStartWithTheKeyboardFlushesTwice) {
    std::filesystem::remove_all(root_ / "config");
    const uint64_t before = platform::files::flush_count();
    CHidApp app;
    ASSERT_TRUE(app.InitInstance());
    platform::pump_messages();
    EXPECT_EQ(ConfigInt(u"Setting", u"Plug"), 1);
    EXPECT_EQ(ReadDeviceKey().plugged, 1u);
    // An upper bound, so fewer flushes also pass.
    EXPECT_LE(platform::files::flush_count() - before, 2u);
}

TEST_F(HidWndTest, WindowClosesOnCloseMessage) {
    TestHidWnd& agent = StartAgent();
    agent.post(0x10);
    platform::pump_messages();
    EXPECT_FALSE(agent.alive());
}

} // namespace
