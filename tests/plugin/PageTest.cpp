// The main settings page with the agent and the virtual keyboard: modes, unsaved changes, Apply,
// the agent's notices and the profile list.
#include "PluginFixture.h"
#include "hub/PluginHost.h"
#include "platform/base/Text.h"
#include "platform/system/PrivateProfile.h"
#include "platform/window/WindowRegistry.h"
#include "plugin/DlgLoading.h"
#include "plugin/MacroNameMenu.h"
#include "settings/ConfigFile.h"
#include "settings/UserFolder.h"
#include "suite/Messages.h"

#include <algorithm>
#include <sys/stat.h>

namespace {

namespace msg = platform::msg;

// A key edit the tests make in the working settings: key 50 sends VOLUMN_UP.
void EditKey(tagMECHANICAL_SETTING& settings) {
    // Both fields change together, to kind function and code 0x1C5, which is the exact pair
    // HasKeyEdit looks for; tests can then tell whether this one edit reached the working settings
    // or a profile file.
    settings.profile.keys[50].kind = KeyKind::function;
    settings.profile.keys[50].functionCode = 0x1C5;
}

// Integer division rounds the halves down for positive coordinates: a rect from 10 to 15 gives 12,
// which still lies inside it.
platform::Point CenterOf(const platform::Rect& rect) {
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// True when any recorded message has this number, whatever its parameters and however often it
// came; a window that recorded nothing gives false.
bool Received(const PeerWindow& window, uint32_t message) {
    return std::any_of(window.received.begin(), window.received.end(),
                       [&](const PeerWindow::Received& r) { return r.message == message; });
}

// Both fields must match: kind function with another code, or code 0x1C5 under another kind,
// counts as no edit.
bool HasKeyEdit(const tagPROFILE_DATA& profile) {
    return profile.keys[50].kind == KeyKind::function && profile.keys[50].functionCode == 0x1C5;
}

using PageTest = PluginFixture;

// With the fixture's fresh files mode 1 is current, so the page must show Profile 1 and the
// default picture in a 160 by 120 rectangle whose corner is at (21, 214).
TEST_F(PageTest, OpensWithTheModeOfTheFilesAndItsProfile) {
    CPageInfoDlg& page = OpenPage();
    EXPECT_EQ(page.title(), suite::kSettingsPageTitle);
    EXPECT_EQ(page.parent(), &hub_);
    EXPECT_EQ(page.rect(), platform::Rect::from_size({1000, 640})) << "sized to its mask";
    EXPECT_TRUE(page.region().has_value());
    EXPECT_EQ(page.CurrentTab(), CPageInfoDlg::kTabAssignment);
    EXPECT_TRUE(page.Button(PageButton::mode_1).GetCheck());
    EXPECT_TRUE(page.Button(PageButton::assignment).GetCheck());
    EXPECT_EQ(page.Button(PageButton::profile).Caption().text, u"Profile 1");
    EXPECT_FALSE(page.ProfilePicture().is_empty()) << "the default picture beside the library";
    EXPECT_EQ(page.PictureRect(), (platform::Rect{21, 214, 181, 334}));
}

// A picture name that names a FIFO (or anything but a file) shows no picture; the page never
// waits for a writer.
TEST_F(PageTest, AProfilePictureThatIsAFifoShowsNoPictureAndNeverBlocks) {
    // Closing this first page leaves the default descriptor on disk, so the ReadDescriptor(0)
    // below keeps every field except the picture name.
    OpenPage(); // writes the default settings
    app_.UnIntialPageInfo();
    tagPROFILE_ICONINFO descriptor{};
    settings::ReadDescriptor(0, descriptor);
    platform::copy_to_array(descriptor.ProfileIconName, u"pipe.png");
    ASSERT_TRUE(settings::WriteDescriptor(descriptor, 0));
    const std::string fifo = platform::path::native(settings::ProfilePictureFolder()) + "pipe.png";
    // mkfifo returns 0 on success. Opening a FIFO for reading blocks until a writer appears, so a
    // page that opened it as a plain file would hang this test instead of failing it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_TRUE(OpenPage().ProfilePicture().is_empty());
}

TEST_F(PageTest, TheCurrentModeButtonAsksOnlyWhenTheWorkingProfileDiffersFromItsFile) {
    CPageInfoDlg& page = OpenPage();
    // Escape is armed for any warning; answered counts the warnings that were answered, so 0 after
    // the click means none appeared.
    warning_answer_.Arm(platform::vk::escape);
    Click(PageButton::mode_1);
    EXPECT_EQ(warning_answer_.answered, 0) << "no edits";
    EXPECT_EQ(page.Settings().Mode(), 0);

    // The file changed under the page: the check reads it again, and Cancel takes its content.
    auto profile = ReadProfileFile(u"Profile 1");
    profile->keys[50].kind = KeyKind::function;
    profile->keys[50].functionCode = 0x1C5;
    // The file now differs from the unedited working profile, so the same click on the current
    // mode must raise the warning even though nothing was edited in the page.
    ASSERT_TRUE(settings::WriteProfile(u"Profile 1", *profile));
    warning_answer_.Arm(platform::vk::escape);
    Click(PageButton::mode_1);
    EXPECT_EQ(warning_answer_.answered, 1);
    // After Cancel the working profile holds the file's key 50 edit, so the page took the file's
    // content and not its own copy.
    EXPECT_TRUE(HasKeyEdit(page.Settings().Working().profile));
}

TEST_F(PageTest, OkInTheUnsavedWarningAppliesBeforeTheOtherModeShows) {
    StartAgent();
    CPageInfoDlg& page = OpenPage();
    EditKey(page.Settings().Working());
    // Enter chooses OK, so the edit is written to Profile 1 and uploaded before the switch; Mode()
    // counts from 0, so mode_2 shows as 1, with the caption Profile 2.
    warning_answer_.Arm(platform::vk::enter);
    Click(PageButton::mode_2);
    EXPECT_EQ(warning_answer_.answered, 1);
    EXPECT_TRUE(HasKeyEdit(*ReadProfileFile(u"Profile 1")));
    EXPECT_TRUE(KeyboardGotUpload()) << "0x650 reached the agent and the upload finished";
    EXPECT_EQ(page.Settings().Mode(), 1);
    EXPECT_EQ(page.Button(PageButton::profile).Caption().text, u"Profile 2");
    EXPECT_TRUE(page.Button(PageButton::mode_2).GetCheck());
    EXPECT_FALSE(page.Button(PageButton::mode_1).GetCheck());
}

TEST_F(PageTest, CancelInTheUnsavedWarningDropsTheEditAndShowsTheOtherMode) {
    StartAgent();
    CPageInfoDlg& page = OpenPage();
    EditKey(page.Settings().Working());
    warning_answer_.Arm(platform::vk::escape);
    Click(PageButton::mode_2);
    EXPECT_EQ(warning_answer_.answered, 1);
    EXPECT_FALSE(HasKeyEdit(*ReadProfileFile(u"Profile 1")));
    // Escape drops the edit: neither the file nor the keyboard sees it, but the switch to mode
    // index 1 still happens.
    EXPECT_FALSE(KeyboardGotUpload());
    EXPECT_EQ(page.Settings().Mode(), 1);
    // Returning to mode 1 loads Profile 1 again, which shows the dropped edit did not stay in
    // memory.
    Click(PageButton::mode_1);
    EXPECT_FALSE(HasKeyEdit(page.Settings().Working().profile));
}

TEST_F(PageTest, PollingKeyModeAndSyncChangesAloneRaiseNoWarningAndSurviveAModeSwitch) {
    CPageInfoDlg& page = OpenPage();
    tagMECHANICAL_SETTING& working = page.Settings().Working();
    // These three fields change without any key edit. No warning may appear, and each value must
    // be carried unchanged into mode index 2.
    working.pollingRate = 1;
    working.keyMode = 1;
    working.syncMode = 1;
    warning_answer_.Arm(platform::vk::escape);
    Click(PageButton::mode_3);
    EXPECT_EQ(warning_answer_.answered, 0);
    EXPECT_EQ(page.Settings().Mode(), 2);
    EXPECT_EQ(working.pollingRate, 1);
    EXPECT_EQ(working.keyMode, 1);
    EXPECT_EQ(working.syncMode, 1);
}

TEST_F(PageTest, AfterAnApplyACancelledWarningKeepsTheAppliedValues) {
    CPageInfoDlg& page = OpenPage();
    page.Settings().Working().pollingRate = 1;
    // Apply writes pollingRate 1 to the files, so when the later warning is cancelled and the page
    // reads the files again it still finds 1.
    Click(PageButton::apply);
    EditKey(page.Settings().Working());
    warning_answer_.Arm(platform::vk::escape);
    Click(PageButton::mode_2);
    ASSERT_EQ(warning_answer_.answered, 1);
    EXPECT_EQ(page.Settings().Working().pollingRate, 1) << "the files hold 1 since the Apply";
}

TEST_F(PageTest, ModeChangedMessage) {
    // Each case starts from mode 0 with the key edit. The case sends kMsgModeChanged with force as
    // wparam and a mode index as lparam. edit_kept says whether the working profile was left
    // alone.
    struct Case {
        const char* name;
        platform::WParam force;
        platform::LParam mode;
        int shown_mode;
        bool edit_kept;
    };
    // Only indexes 0 to 2 are modes: 3 and -1 keep mode 0 and the edit even with force 1. Force 1
    // on the current mode reads the file again and so drops the edit.
    const Case cases[] = {
        {"same mode without force does nothing", 0, 0, 0, true},
        {"same mode with force rereads the file", 1, 0, 0, false},
        {"another mode is shown", 0, 2, 2, false},
        {"a mode out of range is ignored", 1, 3, 0, true},
        {"a negative mode is ignored", 1, -1, 0, true},
    };
    CPageInfoDlg& page = OpenPage();
    for (const Case& c : cases) {
        // The reset before each case keeps an earlier case, such as the switch to mode 2, from
        // carrying over.
        page.SelectMode(0);
        EditKey(page.Settings().Working());
        page.send(suite::kMsgModeChanged, c.force, c.mode);
        EXPECT_EQ(page.Settings().Mode(), c.shown_mode) << c.name;
        EXPECT_EQ(HasKeyEdit(page.Settings().Working().profile), c.edit_kept) << c.name;
    }
}

TEST_F(PageTest, RecordedKeyIsCopiedFromTheFileOnlyForTheCurrentMode) {
    CPageInfoDlg& page = OpenPage();
    auto profile = ReadProfileFile(u"Profile 1");
    profile->keys[50].kind = KeyKind::function;
    profile->keys[50].functionCode = 0x1C5;
    profile->gKeys[2].kind = KeyKind::disabled;
    profile->keys[10].kind = KeyKind::disabled;
    ASSERT_TRUE(settings::WriteProfile(u"Profile 1", *profile));
    const tagPROFILE_DATA& working = page.Settings().Working().profile;

    // wparam is the mode index, 1 here, which is not current. lparam packs a group into its high
    // 16 bits and a key into its low 16: 50 means group 0, key 50.
    page.send(suite::kMsgRecordingStored, 1, 50);
    EXPECT_FALSE(HasKeyEdit(working)) << "another mode changes nothing";
    // 2 << 16 | 10 is 0x2000A, group 2 and key 10. The file marks key 10 disabled, yet the working
    // key stays factory.
    page.send(suite::kMsgRecordingStored, 0, 2 << 16 | 10);
    EXPECT_EQ(working.keys[10].kind, KeyKind::factory) << "group 2 copies nothing";
    page.send(suite::kMsgRecordingStored, 0, 50);
    EXPECT_TRUE(HasKeyEdit(working));
    EXPECT_EQ(working.keys[10].kind, KeyKind::factory) << "only the one key";
    // 1 << 16 | 2 is 0x10002, group 1 and key 2. The check reads gKeys[2], so these checks expect
    // group 1 to address the G keys and group 0 the ordinary keys.
    page.send(suite::kMsgRecordingStored, 0, 1 << 16 | 2);
    EXPECT_EQ(working.gKeys[2].kind, KeyKind::disabled);
}

TEST_F(PageTest, PollingAndRolloverNoticesChangeOnlyValidValuesAndWriteNothing) {
    CPageInfoDlg& page = OpenPage();
    const tagMECHANICAL_SETTING& working = page.Settings().Working();
    const std::u16string config = settings::ConfigFilePath();
    const int32_t polling_in_file =
        platform::profile::read_int(config, u"Setting", u"PollingRate", -1);
    // 0x0101 must set the rate to 1 from its low byte alone. The rate 4 and key mode 2 are
    // refused, so the earlier value 1 stays.
    page.send(suite::kMsgPollingChanged, 0, 0x0101);
    EXPECT_EQ(working.pollingRate, 1) << "the low byte";
    page.send(suite::kMsgPollingChanged, 0, 4);
    EXPECT_EQ(working.pollingRate, 1);
    page.send(suite::kMsgKeyMode, 1);
    EXPECT_EQ(working.keyMode, 1);
    page.send(suite::kMsgKeyMode, 2);
    EXPECT_EQ(working.keyMode, 1);
    // The config entry read before the notices is unchanged, so the notices altered only the
    // settings in memory.
    EXPECT_EQ(platform::profile::read_int(config, u"Setting", u"PollingRate", -1), polling_in_file);
}

TEST_F(PageTest, BrightnessRequestWritesTheSettingsAndPassesItOnToTheAgent) {
    PeerWindow agent;
    agent.create(nullptr, suite::kAgentTitle, {});
    CPageInfoDlg& page = OpenPage();
    // The rate 2 is set only in memory. Finding 2 in the config file afterwards shows that the
    // query writes the settings first.
    page.Settings().Working().pollingRate = 2;
    page.send(suite::kMsgBrightnessQuery, 1, 7);
    platform::pump_messages();
    EXPECT_EQ(
        platform::profile::read_int(settings::ConfigFilePath(), u"Setting", u"PollingRate", -1), 2);
    // Exactly one message reaches the agent, with the same number, wparam 1 and lparam 7.
    ASSERT_EQ(agent.received.size(), 1u);
    EXPECT_EQ(agent.received[0], (PeerWindow::Received{suite::kMsgBrightnessQuery, 1, 7}));
}

TEST_F(PageTest, ApplyWithTheAgentAbsentWritesTheFilesAndReturnsAtOnce) {
    CPageInfoDlg& page = OpenPage();
    page.Settings().Working().pollingRate = 2;
    EditKey(page.Settings().Working());
    // With no agent window the test clock must not move and no wait dialog may appear, yet both
    // the profile and the config file are written.
    const uint64_t before = clock_.now_ms();
    Click(PageButton::apply);
    EXPECT_EQ(clock_.now_ms(), before) << "no wait";
    EXPECT_FALSE(platform::desktop::find_window(suite::kWaitDialogTitle));
    EXPECT_TRUE(HasKeyEdit(*ReadProfileFile(u"Profile 1")));
    EXPECT_EQ(
        platform::profile::read_int(settings::ConfigFilePath(), u"Setting", u"PollingRate", -1), 2);
}

TEST_F(PageTest, ApplyWaitsForTheAgentsAnswerWhileTheKeyboardIsUploaded) {
    StartAgent();
    CPageInfoDlg& page = OpenPage();
    EditKey(page.Settings().Working());
    // With a running agent the upload finishes, no warning shows, the wait dialog is gone and the
    // hub is enabled again.
    Click(PageButton::apply);
    EXPECT_TRUE(KeyboardGotUpload());
    EXPECT_EQ(warning_answer_.answered, 0);
    EXPECT_FALSE(platform::desktop::find_window(suite::kWaitDialogTitle)) << "the dialog ended";
    EXPECT_TRUE(hub_.enabled());
}

TEST_F(PageTest, AnAgentThatNeverAnswersEndsTheWaitAfterItsTimeOutWithAWarning) {
    PeerWindow silent_agent;
    silent_agent.create(nullptr, suite::kAgentTitle, {});
    CPageInfoDlg& page = OpenPage();
    // The silent agent records messages but never answers, so the wait lasts at least
    // kAnswerTimeoutMs on the test clock. The first message it records must be the full upload.
    const uint64_t before = clock_.now_ms();
    warning_answer_.Arm(platform::vk::enter);
    Click(PageButton::apply);
    EXPECT_GE(clock_.now_ms() - before, CDlgLoading::kAnswerTimeoutMs);
    EXPECT_EQ(warning_answer_.answered, 1) << "the warning that the keyboard did not answer";
    EXPECT_FALSE(platform::desktop::find_window(suite::kWaitDialogTitle));
    ASSERT_FALSE(silent_agent.received.empty());
    EXPECT_EQ(silent_agent.received.front().message, suite::kMsgFullUpload);
    EXPECT_TRUE(hub_.enabled());
    (void)page;
}

// The hub holds its close back while a loop below the plug-in's code runs; a close that came
// while the page waits would unload the library under the wait.
TEST_F(PageTest, TheHubsCloseWaitsUntilThePageStopsWaiting) {
    // From here the hub holds its close back while a loop below the plug-in runs, which is the
    // behaviour this test checks.
    CPluginHost::HoldUnloadingMessages(hub_);
    PeerWindow silent_agent;
    silent_agent.create(nullptr, suite::kAgentTitle, {});
    OpenPage();
    // Closes the hub from inside the wait, as the device-change notice of an unplugged keyboard
    // does.
    struct Closer : platform::Window {
        PeerWindow* hub = nullptr;
        bool posted_while_waiting = false;
        bool closed_while_waiting = false;
        platform::LResult window_proc(uint32_t message, platform::WParam wparam,
                                      platform::LParam lparam) override {
            // Only timer ticks are handled here; every other message goes to the base window
            // procedure.
            if (message != msg::timer) {
                return Window::window_proc(message, wparam, lparam);
            }
            const bool waiting = bool(platform::desktop::find_window(suite::kWaitDialogTitle));
            // First tick: note whether the wait dialog is up, then post a close and a device plug
            // to the hub. Second tick: stop the timer and note whether the close had already
            // arrived while the wait still showed.
            if (!posted_while_waiting) {
                posted_while_waiting = waiting;
                hub->post(msg::close);
                hub->post(suite::kMsgDevicePlug, 0, 0);
            } else {
                kill_timer(1);
                closed_while_waiting = waiting && Received(*hub, msg::close);
            }
            return 0;
        }
    } closer;
    closer.hub = &hub_;
    closer.create(nullptr, u"closer", {});
    // The ticks come 500 ms apart and fire during the Apply click, so the wait below must keep
    // dispatching messages.
    closer.set_timer(1, 500);
    warning_answer_.Arm(platform::vk::enter);
    display_.click(CenterOf(app_.Page()->Button(PageButton::apply).screen_rect()));
    ASSERT_TRUE(closer.posted_while_waiting);
    EXPECT_FALSE(closer.closed_while_waiting) << "held while the page waited";
    // Once Apply has returned, pumping delivers the held close and device plug, so both are now
    // recorded.
    platform::pump_messages();
    EXPECT_TRUE(Received(hub_, msg::close));
    EXPECT_TRUE(Received(hub_, suite::kMsgDevicePlug));
}

TEST_F(PageTest, OkAppliesThenClosesTheHubAndCancelOnlyCloses) {
    CPageInfoDlg& page = OpenPage();
    EditKey(page.Settings().Working());
    // Cancel closes the hub without writing the edit. Clearing the record afterwards lets the OK
    // check see a new close.
    Click(PageButton::cancel);
    EXPECT_FALSE(HasKeyEdit(*ReadProfileFile(u"Profile 1")));
    EXPECT_TRUE(Received(hub_, msg::close));
    hub_.received.clear();
    Click(PageButton::ok);
    EXPECT_TRUE(HasKeyEdit(*ReadProfileFile(u"Profile 1")));
    EXPECT_TRUE(Received(hub_, msg::close));
}

} // namespace

namespace {

// MANAGE runs the profile manager; on its return the page reads the files again and stays on the
// mode it showed, whatever the files name as current, and an unapplied edit is gone.
TEST_F(PageTest, ManageRunsTheProfileManagerThenReloadsAndKeepsTheMode) {
    CPageInfoDlg& page = OpenPage();
    // Mode index 1 is shown while the config still names profile 0 current, as the ASSERT below
    // confirms.
    Click(PageButton::mode_2);
    EditKey(page.Settings().Working());
    tagPROFILE_ICONINFO renamed{};
    settings::ReadDescriptor(1, renamed);
    platform::copy_to_array(renamed.ProfileName, u"Race");
    // Renaming descriptor 1 on disk lets the caption prove the page read the files again after the
    // manager closed.
    ASSERT_TRUE(settings::WriteDescriptor(renamed, 1));
    ASSERT_EQ(platform::profile::read_int(settings::ConfigFilePath(), u"Setting", u"Profile", 0),
              0);
    DialogAnswer manager(suite::kProfileManagerTitle);
    manager.Arm(platform::vk::escape);
    Click(PageButton::manage);
    EXPECT_EQ(manager.answered, 1);
    // The page stays on mode index 1 despite the config, the unapplied edit is gone, and the
    // caption takes the new name Race.
    EXPECT_EQ(page.Settings().Mode(), 1);
    EXPECT_FALSE(HasKeyEdit(page.Settings().Working().profile));
    EXPECT_EQ(page.Button(PageButton::profile).Caption().text, u"Race");
}

} // namespace
