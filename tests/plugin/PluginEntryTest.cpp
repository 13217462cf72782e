// The library's entry points and the page's neighbours, pop-ups and painting.
#include "PluginFixture.h"
#include "hub/PluginHost.h"
#include "hub/SwitchDevice.h"
#include "platform/system/PrivateProfile.h"
#include "platform/window/Params.h"
#include "plugin/MacroNameMenu.h"
#include "settings/ConfigFile.h"
#include "settings/UserFolder.h"
#include "suite/Messages.h"
#include "tests/support/DescriptionLayout.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

namespace msg = platform::msg;
using plugin_contract::QueuedMessage;

// Builds a queued key-down for the window with every other field zero; the cast is needed because
// the message holds a non-const window pointer.
QueuedMessage KeyDown(const platform::Window* window, uint32_t key) {
    return {.window = const_cast<platform::Window*>(window),
            .message = msg::key_down,
            .reserved0 = 0,
            .wparam = key,
            .lparam = 0,
            .time = 0,
            .point_x = 0,
            .point_y = 0,
            .reserved1 = 0};
}

// Reads the whole file as raw bytes, so a before-and-after comparison catches any rewrite of it.
std::string FileBytes(const std::u16string& path) {
    std::ifstream in(platform::path::native(path), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

using PluginEntryTest = PluginFixture;

TEST_F(PluginEntryTest, NeighbourKeysAreKeptAcrossPagesAndDecideThePreviousAndNextButtons) {
    // Before a page exists the call returns 0, yet the keys are kept: the page opened next enables
    // previous with AAA as its tool tip.
    EXPECT_EQ(app_.SetPreAndNextDev(u"AAA", nullptr), 0) << "no page yet";
    CPageInfoDlg& page = OpenPage();
    EXPECT_TRUE(page.Button(PageButton::previous).enabled());
    EXPECT_EQ(page.Button(PageButton::previous).ToolTipText(), u"AAA");
    EXPECT_FALSE(page.Button(PageButton::next).enabled());

    // With a page open the call returns 1 and takes effect at once; null for both keys disables
    // both buttons.
    EXPECT_EQ(app_.SetPreAndNextDev(nullptr, nullptr), 1);
    EXPECT_FALSE(page.Button(PageButton::previous).enabled());
    EXPECT_FALSE(page.Button(PageButton::next).enabled());

    // Keys set here must survive UnIntialPageInfo, so the page made again enables only next.
    app_.SetPreAndNextDev(u"", u"ZZZ");
    app_.UnIntialPageInfo();
    CPageInfoDlg& again = OpenPage();
    EXPECT_FALSE(again.Button(PageButton::previous).enabled());
    EXPECT_TRUE(again.Button(PageButton::next).enabled());
}

TEST_F(PluginEntryTest, PreviousAndNextAskTheHubForTheNeighbour) {
    app_.SetPreAndNextDev(u"AAA", u"ZZZ");
    OpenPage();
    Click(PageButton::previous);
    Click(PageButton::next);
    std::vector<PeerWindow::Received> switches;
    // Only the switch-device messages the hub received are kept; previous must send lparam -1 and
    // next lparam 1, both with wparam 0, in click order.
    for (const PeerWindow::Received& received : hub_.received) {
        if (received.message == suite::kMsgSwitchDevice) {
            switches.push_back(received);
        }
    }
    EXPECT_EQ(switches, (std::vector<PeerWindow::Received>{{suite::kMsgSwitchDevice, 0, -1},
                                                           {suite::kMsgSwitchDevice, 0, 1}}));
}

TEST_F(PluginEntryTest, EnterAndEscapeAreConsumedOnlyForThePluginsWindows) {
    CPageInfoDlg& page = OpenPage();
    const platform::Window* button = &page.Button(PageButton::apply);
    struct Case {
        const char* name;
        QueuedMessage message;
        int32_t consumed;
    };
    // Same window and key as an Enter key-down, but as a key-up, which must not be consumed.
    QueuedMessage key_up = KeyDown(&page, platform::vk::enter);
    key_up.message = msg::key_up;
    // Only Enter and Escape key-downs aimed at the page or one of its child windows return 1; the
    // hub, other keys, key-ups and a null window return 0.
    const Case cases[] = {
        {"Escape to the page", KeyDown(&page, platform::vk::escape), 1},
        {"Enter to a button of the page", KeyDown(button, platform::vk::enter), 1},
        {"Escape to the hub", KeyDown(&hub_, platform::vk::escape), 0},
        {"another key to the page", KeyDown(&page, 'A'), 0},
        {"a key-up of Enter", key_up, 0},
        {"no window", KeyDown(nullptr, platform::vk::enter), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(app_.PreTranslateMessage(&c.message), c.consumed) << c.name;
    }
}

TEST_F(PluginEntryTest, UnIntialPageInfoWritesNoFileAndSendsNothing) {
    // A window with the agent's title records anything sent to it, so the test can show nothing
    // was sent.
    PeerWindow agent;
    agent.create(nullptr, suite::kAgentTitle, {});
    CPageInfoDlg& page = OpenPage();
    const std::u16string config = settings::ConfigFilePath();
    const std::u16string profile = *settings::ProfileFilePath(u"Profile 1");
    const std::string config_before = FileBytes(config);
    const std::string profile_before = FileBytes(profile);
    // The working settings are changed so that any save on closing would alter the files.
    page.Settings().Working().pollingRate = 0;
    page.Settings().Working().profile.keys[3].kind = KeyKind::disabled;
    app_.UnIntialPageInfo();
    // Posted messages are pumped first, so a message sent late would still reach the agent before
    // the check.
    platform::pump_messages();
    EXPECT_EQ(app_.Page(), nullptr);
    EXPECT_TRUE(hub_.children().empty());
    EXPECT_EQ(FileBytes(config), config_before);
    EXPECT_EQ(FileBytes(profile), profile_before);
    EXPECT_TRUE(agent.received.empty());
}

TEST_F(PluginEntryTest, TheProfileListOffersOnlyProfilesNoModeUses) {
    CPageInfoDlg& page = OpenPage();
    // A fourth descriptor and a list of four make a profile that no mode uses; the list must offer
    // only that one.
    tagPROFILE_ICONINFO spare{};
    settings::ResetDescriptor(spare, 3);
    ASSERT_TRUE(settings::WriteDescriptor(spare, 3));
    ASSERT_TRUE(settings::WriteListSize(4));

    Click(PageButton::profile);
    auto* menu = dynamic_cast<CMacroNameMenu*>(app_.Popups().ProfileList());
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->List().count(), 1);
    EXPECT_EQ(menu->List().item_text(0), u"Profile 4");
    const platform::Rect button = page.Button(PageButton::profile).screen_rect();
    // The list opens at the button's left edge, two pixels above its bottom.
    EXPECT_EQ(menu->rect().top_left(), (platform::Point{button.left, button.bottom - 2}));

    Click(PageButton::profile);
    EXPECT_EQ(app_.Popups().ProfileList(), nullptr) << "a second click only closes the list";
}

TEST_F(PluginEntryTest, WithEveryProfileInUseTheListDoesNotOpen) {
    OpenPage();
    // With only the descriptors the fixture starts with, every profile is in use and the click
    // opens nothing.
    Click(PageButton::profile);
    EXPECT_EQ(app_.Popups().ProfileList(), nullptr);
}

TEST_F(PluginEntryTest, PickingAProfileMapsItToTheModeAtOnceWithoutTellingTheAgent) {
    PeerWindow agent;
    agent.create(nullptr, suite::kAgentTitle, {});
    CPageInfoDlg& page = OpenPage();
    tagPROFILE_ICONINFO spare{};
    settings::ResetDescriptor(spare, 3);
    // The spare descriptor is stored in green, yet after the pick the current descriptor shows the
    // default colour.
    spare.ProfileColor = 0x00FF00;
    ASSERT_TRUE(settings::WriteDescriptor(spare, 3));
    ASSERT_TRUE(settings::WriteListSize(4));
    Click(PageButton::profile);
    ASSERT_NE(app_.Popups().ProfileList(), nullptr);

    // Picking item 0 must close the list, rename the button, store mode 0's profile as ID 3 on
    // disk and leave nothing unsaved.
    page.send(suite::kMsgProfilePicked, 0);
    EXPECT_EQ(app_.Popups().ProfileList(), nullptr);
    EXPECT_EQ(page.Button(PageButton::profile).Caption().text, u"Profile 4");
    EXPECT_EQ(page.Settings().CurrentDescriptor().ProfileColor, settings::kDefaultProfileColor);
    EXPECT_EQ(settings::ReadModeProfileID(0), 3);
    EXPECT_TRUE(settings::ProfileFilePath(u"Profile 4").has_value());
    EXPECT_FALSE(page.Settings().HasUnsavedChanges());
    platform::pump_messages();
    EXPECT_TRUE(agent.received.empty());
}

TEST_F(PluginEntryTest, TheCurrentModesColourIsFullAndTheOthersAreDimmed) {
    struct Case {
        uint32_t colour;
        bool current;
        platform::Color shown;
    };
    // The colour is a colour reference whose low byte is red: 0x0000FF shows full red when current
    // and rgb(130, 0, 0) when not, and black stays black.
    const Case cases[] = {
        {0x0000FF, true, platform::rgb(255, 0, 0)},
        {0x0000FF, false, platform::rgb(130, 0, 0)},
        {0x0A0909, false, platform::rgb(9, 9, 5)},
        {0x000000, false, platform::rgb(0, 0, 0)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ModeBarColor(c.colour, c.current), c.shown) << std::hex << c.colour;
    }

    // The bars lie under the mode buttons, where the description file places them.
    OpenPage();
    // The hub is captured with the page inside, and each bar is sampled ten pixels in from its
    // button's left edge and six below its bottom.
    const platform::Bitmap frame = display_.screenshot(hub_);
    const DescriptionLayout layout(HALVRA_STAGE_PLUGIN);
    const LayoutBox first = layout.Button("MAIN", "BUTTON_MODE_1");
    const LayoutBox second = layout.Button("MAIN", "BUTTON_MODE_2");
    EXPECT_EQ(frame.color_at(first.left + 10, first.bottom() + 6), platform::rgb(255, 0, 0));
    EXPECT_EQ(frame.color_at(second.left + 10, second.bottom() + 6), platform::rgb(130, 0, 0));
}

TEST_F(PluginEntryTest, ABrightnessNoticeChangesOnlyTheBrightnessOfTheModesProfile) {
    tagPROFILE_ICONINFO spare{};
    settings::ResetDescriptor(spare, 3);
    ASSERT_TRUE(settings::WriteDescriptor(spare, 3));
    ASSERT_TRUE(settings::WriteListSize(4));
    ASSERT_TRUE(settings::WriteModeProfileID(0, 3));
    CPageInfoDlg& page = OpenPage();
    ASSERT_EQ(page.Settings().CurrentDescriptor().ProfileID, 3);
    // What the agent stores before it posts the notice.
    auto agent_view = std::make_unique<tagMECHANICAL_SETTING>(page.Settings().Working());
    agent_view->descriptors[0].ProfileBright = 2;
    ASSERT_TRUE(settings::WriteBrightness(*agent_view));
    // A colour change made only in the working settings; the notice must keep it and take only the
    // stored brightness, with ID and name unchanged.
    page.Settings().Working().descriptors[0].ProfileColor = 0x00FF00;

    page.send(suite::kMsgBrightness, 2);
    const tagPROFILE_ICONINFO& descriptor = page.Settings().CurrentDescriptor();
    EXPECT_EQ(descriptor.ProfileBright, 2);
    EXPECT_EQ(descriptor.ProfileID, 3);
    EXPECT_EQ(std::u16string_view(descriptor.ProfileName), u"Profile 4");
    EXPECT_EQ(descriptor.ProfileColor, 0x00FF00u);
}

TEST_F(PluginEntryTest, APressOnThePagesSurfaceClosesThePopUpsAndMovesTheHub) {
    OpenPage();
    tagPROFILE_ICONINFO spare{};
    settings::ResetDescriptor(spare, 3);
    ASSERT_TRUE(settings::WriteDescriptor(spare, 3));
    ASSERT_TRUE(settings::WriteListSize(4));
    Click(PageButton::profile);
    ASSERT_NE(app_.Popups().ProfileList(), nullptr);
    hub_.received.clear();
    // A press on the page's surface must close the list and send the hub a non-client
    // left-button-down with wparam 2 and the point packed, which starts a drag of the hub.
    display_.press({600, 520});
    platform::pump_messages();
    EXPECT_EQ(app_.Popups().ProfileList(), nullptr);
    const PeerWindow::Received drag{msg::non_client_left_button_down, 2,
                                    platform::pack_point({600, 520})};
    EXPECT_NE(std::find(hub_.received.begin(), hub_.received.end(), drag), hub_.received.end());
    // Releasing the button keeps it from staying held on the shared display.
    display_.release({600, 520});
}

// A tray program beside the library that leaves a mark when it runs.
std::filesystem::path ModuleWithTrayProgram(const std::filesystem::path& root) {
    // The staged plug-in folder is copied so a tray program can be added without touching the
    // build's own folder.
    const std::filesystem::path module = root / "module";
    std::filesystem::copy(HALVRA_STAGE_PLUGIN, module, std::filesystem::copy_options::recursive);
    const std::filesystem::path program = module / "TrayNotifier";
    // A shell script that only touches the marker file, so its start is visible on disk; owner_all
    // makes it executable.
    std::ofstream(program) << "#!/bin/sh\ntouch '" << (root / "tray-started").string() << "'\n";
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    return module;
}

TEST_F(PluginEntryTest, TheTrayProgramIsStartedOnlyWhenItsWindowIsAbsent) {
    const std::filesystem::path marker = sandbox_.root() / "tray-started";
    app_.SetModuleFolder(
        platform::path::from_native(ModuleWithTrayProgram(sandbox_.root()).string()));
    OpenPage();
    // Real time passes here because the program would run outside the manual clock; 300 ms gives
    // an unwanted start time to leave its mark.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(std::filesystem::exists(marker)) << "its window is there";

    app_.UnIntialPageInfo();
    // Destroying the tray window makes it absent, so the next page must start the program.
    tray_.destroy();
    OpenPage();
    // Polls up to 100 times every 50 ms, at most five seconds, and stops as soon as the marker
    // appears.
    for (int i = 0; i < 100 && !std::filesystem::exists(marker); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(std::filesystem::exists(marker));
}

// The library file as the hub loads it: its exports drive the same page.
// The page and its tabs show more pictures than a small cache would keep in turn; made again, the
// page finds every one of them decoded.
TEST_F(PluginEntryTest, APageMadeAgainDecodesNoPictureAgain) {
    OpenPage();
    const size_t decoded = app_.Pictures().Decodes();
    // More than 20 decodes shows the page used enough pictures to overflow a small cache, so the
    // equality below means none was decoded again.
    EXPECT_GT(decoded, 20u);
    app_.UnIntialPageInfo();
    platform::pump_messages();
    OpenPage();
    EXPECT_EQ(app_.Pictures().Decodes(), decoded);
    // The generated skins leave the picture budget far from spent.
    EXPECT_LT(app_.Pictures().BytesInUse(), CSkinPictureCache::kByteBudget / 4)
        << app_.Pictures().BytesInUse();
}

TEST_F(PluginEntryTest, SettingSoShowsThePageInTheHubAndLeavesWithoutATrace) {
    CSwitchDevice devices;
    CPluginHost host(devices);
    // The folder is passed with a trailing slash, as a path to the plug-in folder.
    host.LoadPlugin(platform::path::from_native(HALVRA_STAGE_PLUGIN "/"));
    ASSERT_TRUE(host.HasLibrary());
    const PluginEntryPoints& entries = host.EntryPoints();
    // All six exports must be resolved from the loaded library, and it must not ask to stay
    // mapped.
    EXPECT_TRUE(entries.initialPageInfo && entries.setPreAndNextDev && entries.unIntialPageInfo &&
                entries.processFunction && entries.processParentDef &&
                entries.dllPreTranslateMessage);
    EXPECT_FALSE(entries.staysMapped);
    host.StartPage(hub_);
    platform::pump_messages();
    ASSERT_EQ(hub_.children().size(), 1u);
    platform::Window* page = hub_.children().front();
    EXPECT_EQ(page->title(), suite::kSettingsPageTitle);
    // A device-plug notice through the exported function is handled and returns 1.
    EXPECT_EQ(entries.processFunction(suite::kMsgDevicePlug, 0, 0), 1);
    const QueuedMessage escape = KeyDown(page, platform::vk::escape);
    EXPECT_EQ(entries.dllPreTranslateMessage(&escape), 1);
    // Unloading must remove the page from the hub.
    host.UnloadPlugin();
    EXPECT_TRUE(hub_.children().empty());
}

} // namespace
