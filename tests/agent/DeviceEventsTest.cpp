// The agent and the virtual keyboard in one process on the manual clock: what the keyboard's own
// keys and events do, the requests of other programs and the linked-program check.
#include "AgentFixture.h"
#include "platform/base/Path.h"
#include "platform/base/Text.h"
#include "platform/desktop/Desktop.h"
#include "platform/system/PrivateProfile.h"
#include "settings/Defaults.h"
#include "settings/MacroFile.h"
#include "settings/ProfileFile.h"
#include "suite/Messages.h"

#include <fstream>
#include <iterator>
#include <utility>

namespace {

using Received = PeerWindow::Received;
using Lines = std::vector<std::string>;
using Pair = std::pair<int64_t, int64_t>;

// The −99 default lets a test tell a missing entry from any value the agent stored.
int32_t ConfigInt(std::u16string_view section, std::u16string_view key) {
    return platform::profile::read_int(settings::ConfigFilePath(), section, key, -99);
}

std::string FileBytes(const std::u16string& path) {
    // The file is read in binary mode, so before and after contents can be compared byte for byte.
    std::ifstream file(platform::path::native(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

std::string Command(std::vector<uint8_t> bytes) {
    // resize pads the bytes with zeros to the eight of a report, or cuts them to eight, to match
    // the keyboard's log line "command …".
    bytes.resize(8);
    return "command " + virtualboard::spaced_hex(bytes);
}

class DeviceEventsTest : public AgentFixture {
protected:
    // Writes the profile of mode 0, starts the agent and uploads the profile to the keyboard.
    TestHidWnd& StartUploaded() {
        // The profile is written under "Profile 1" before the agent starts. After the full upload,
        // Settle clears the logs, so each test sees only what its own steps cause.
        settings::WriteProfile(u"Profile 1", *profile_);
        TestHidWnd& agent = StartAgent();
        agent.post(suite::kMsgFullUpload);
        Settle();
        return agent;
    }

    // Handles what is queued, then forgets what the keyboard and the peers received so far.
    void Settle() {
        // The queue is handled before the logs are cleared. Otherwise messages caused by earlier
        // steps would show up in the next step's expectations.
        platform::pump_messages();
        keyboard_.clear_log();
        ClearAll({&hub_, &page_, &tray_, &wait_dialog_, &tool_});
    }

    void Sync(int64_t category, int64_t value) {
        // The request goes out as a desktop broadcast on the agent's sync message, the way another
        // program would send it, and is then handled by pumping.
        platform::desktop::broadcast(agent_->SyncMessage(), static_cast<platform::WParam>(category),
                                     static_cast<platform::LParam>(value));
        platform::pump_messages();
    }

    // The "Halvra_DEV_SYNC" broadcasts another program's window received.
    std::vector<Pair> Broadcasts() const {
        std::vector<Pair> found;
        // Only the hub is searched for the sync message: it is a top-level window, so it receives
        // the agent's broadcasts as well as the test's own.
        for (const Received& r : hub_.received) {
            if (r.message == agent_->SyncMessage()) {
                found.emplace_back(static_cast<int64_t>(r.wparam), r.lparam);
            }
        }
        return found;
    }

    void Tap(uint8_t position) {
        // Pumping after the press and again after the release lets the agent handle the press
        // report before the release report arrives.
        keyboard_.press(position);
        platform::pump_messages();
        keyboard_.release(position);
        platform::pump_messages();
    }
};

TEST_F(DeviceEventsTest, TheKeyboardsOwnModeReportIsFollowedWithoutACommand) {
    TestHidWnd& agent = StartAgent();
    Settle();
    // The report comes from the keyboard itself. The agent takes on mode 1, stores it in the
    // configuration, tells the page with 0x658, and sends nothing back.
    keyboard_.mode_key(1); // 08 FE 04 02
    platform::pump_messages();
    EXPECT_EQ(agent.Settings().mode, 1);
    EXPECT_EQ(ConfigInt(u"Setting", u"Profile"), 1);
    EXPECT_EQ(page_.received, (std::vector<Received>{{0x658, 0, 1}}));
    EXPECT_EQ(keyboard_.received_log(), Lines{});

    // The mode it already has, and modes the agent does not have, change nothing.
    agent.post(suite::kMsgDeviceEvent, 2, (0x04 << 16) | 0xFE);
    agent.post(suite::kMsgDeviceEvent, 4, (0x04 << 16) | 0xFE);
    agent.post(suite::kMsgDeviceEvent, 0, (0x04 << 16) | 0xFE);
    platform::pump_messages();
    EXPECT_EQ(agent.Settings().mode, 1);
    // The page still holds only the first 0x658, so none of the three reports counted as a change.
    EXPECT_EQ(page_.received.size(), 1u);
}

TEST_F(DeviceEventsTest, PollingChangeTellsThePageAndKeepsTheProfileFile) {
    TestHidWnd& agent = StartAgent();
    Settle();
    const std::u16string profile = *settings::ProfileFilePath(u"Profile 1");
    const std::string before = FileBytes(profile);
    // An interval of 4 is polling index 1. The index is stored in the configuration and told to
    // the page, and the profile file must stay the same byte for byte.
    keyboard_.set_polling(4); // 08 FF 04 00
    platform::pump_messages();
    EXPECT_EQ(agent.Settings().pollingRate, 1);
    EXPECT_EQ(page_.received, (std::vector<Received>{{0x65A, 0, 1}}));
    EXPECT_EQ(ConfigInt(u"Setting", u"PollingRate"), 1);
    EXPECT_EQ(FileBytes(profile), before);
    EXPECT_EQ(keyboard_.received_log(), Lines{});
}

TEST_F(DeviceEventsTest, KeyFunctionsBroadcastStartProgramsAndEndInstantSwitches) {
    // The positions in the comments are where the US layout puts these key indices. Each tap below
    // uses them.
    Assign(32, 0x195); // position 30
    Assign(33, 0x196); // 38
    Assign(34, 0x190); // 46, sniper
    Assign(35, 0x161); // 54, instant keyboard-and-mouse switch (device code C4)
    Assign(37, 0x122); // 2, instant mouse switch
    platform::copy_to_array(Assign(36, 0x180).programPath, u"/usr/games/game"); // 62
    TestHidWnd& agent = StartUploaded();

    const struct {
        uint8_t position;
        std::vector<Pair> broadcasts;
    } keys[] = {
        {30, {{12, 5}}},         {38, {{12, 4}}},        {46, {{11, 1}, {11, 0}}},
        {54, {{2, 0}, {2, -1}}}, {2, {{2, 1}, {2, -1}}}, {62, {}},
    };
    // Each tap must give exactly its broadcasts and leave mode 0. The launch key at 62 broadcasts
    // nothing and only adds its path to opened.
    for (const auto& key : keys) {
        Tap(key.position);
        EXPECT_EQ(Broadcasts(), key.broadcasts) << int(key.position);
        EXPECT_EQ(agent.Settings().mode, 0);
        Settle();
    }
    EXPECT_EQ(agent.opened, (std::vector<std::u16string>{u"/usr/games/game"}));

    // The active switch is ended by the next instant key report, whatever its key.
    keyboard_.press(54);
    platform::pump_messages();
    EXPECT_EQ(agent.InstantSwitch(), 0x161);
    Tap(30);
    EXPECT_EQ(Broadcasts(), (std::vector<Pair>{{2, 0}, {2, -1}}));
    EXPECT_EQ(agent.InstantSwitch(), 0);
}

TEST_F(DeviceEventsTest, ModeKeysFollowTheKeyboardAndAnnounceWithSyncMode) {
    // 0x102 makes the keyboard change its own mode. The agent then queries the mode rather than
    // set it, hence the 07 83 first in the log below.
    Assign(38, 0x102); // position 10 switches the keyboard to mode 1
    // SyncMode is written before the agent starts, so the mode change is also broadcast as {0, 1}.
    platform::profile::write_int(settings::ConfigFilePath(), u"Setting", u"SyncMode", 1);
    TestHidWnd& agent = StartUploaded();
    Tap(10);
    EXPECT_EQ(agent.Settings().mode, 1);
    EXPECT_EQ(page_.received, (std::vector<Received>{{0x658, 0, 1}}));
    EXPECT_EQ(Broadcasts(), (std::vector<Pair>{{0, 1}}));
    // The query, then the select that the agent's own broadcast asks for.
    EXPECT_EQ(keyboard_.received_log(),
              (Lines{Command({0x07, 0x83}), Command({0x07, 0x03, 0x02})}));
}

TEST_F(DeviceEventsTest, RecordingOnTheInstantPositionWritesTheMacroFile) {
    TestHidWnd& agent = StartAgent();
    Settle();
    const std::u16string profile = *settings::ProfileFilePath(u"Profile 1");
    const std::string before = FileBytes(profile);
    // Recording on position 7 goes to the instant macro file. The profile file stays as it was,
    // the page is told nothing, and the broadcast is {5, 0}.
    keyboard_.record_start(7); // 08 FF F1 07
    Tap(11);                   // the A key
    keyboard_.record_end();    // 08 FF F2 00
    platform::pump_messages();
    EXPECT_EQ(Broadcasts(), (std::vector<Pair>{{5, 0}}));
    MacroRecord record{};
    // The tapped A key gives a press and a release, so two events, and the first one's target is
    // 0x04.
    EXPECT_EQ(settings::ReadMacroFile(settings::InstantMacroPath(), record), 2);
    EXPECT_EQ(record.repeat, 1);
    EXPECT_EQ(record.events[0].b2, 0x04);
    EXPECT_EQ(FileBytes(profile), before);
    EXPECT_TRUE(page_.received.empty());
    EXPECT_EQ(agent.RecordingPosition(), 0xFF);
}

TEST_F(DeviceEventsTest, RecordingOnAKeyOrGKeyBecomesItsMacro) {
    TestHidWnd& agent = StartUploaded();
    const struct {
        uint8_t position;
        bool g_key;
        int index;
    } recordings[] = {{30, false, 32}, {131, true, 0}};
    for (const auto& recording : recordings) {
        keyboard_.record_start(recording.position);
        Tap(11);
        keyboard_.record_end();
        platform::pump_messages();
        // For a G key the page message has 1 << 16 added to the index, so the page can tell the
        // two tables apart.
        const platform::LParam flag = recording.g_key ? 1 << 16 : 0;
        EXPECT_EQ(page_.received, (std::vector<Received>{{0x65B, 0, flag | recording.index}}));
        auto stored = std::make_unique<tagPROFILE_DATA>();
        settings::ReadProfile(u"Profile 1", *stored);
        // Both the file on disk and the agent's copy in memory must hold the new macro with code
        // 0x200.
        for (const tagPROFILE_DATA* data :
             {static_cast<const tagPROFILE_DATA*>(stored.get()), &agent.Settings().profile}) {
            const tagBUTTON_INFO& key =
                recording.g_key ? data->gKeys[recording.index] : data->keys[recording.index];
            EXPECT_EQ(key.kind, KeyKind::function);
            EXPECT_EQ(key.functionCode, 0x200);
            EXPECT_EQ(key.eventCount, 2);
            EXPECT_EQ(key.events[1].b2, 0x04);
        }
        Settle();
    }
    // The keyboard numbered its slots after the matrix; the agent read them back from there.
    EXPECT_EQ(keyboard_.state().modes[0].matrix[131], 0xB4 + 7);

    keyboard_.record_start(30);
    // An abandon report ends the recording: {6, 0} is broadcast and the recording position goes
    // back to 0xFF.
    keyboard_.record_abandon(0xF3);
    platform::pump_messages();
    EXPECT_EQ(Broadcasts(), (std::vector<Pair>{{6, 0}}));
    EXPECT_EQ(agent.RecordingPosition(), 0xFF);
}

TEST_F(DeviceEventsTest, ARecordingThatCannotBeReadBackLeavesTheKey) {
    platform::copy_to_array(Assign(32, 0x1C5).programPath, u"kept");
    TestHidWnd& agent = StartUploaded();
    // With the keyboard unplugged, the start (F1) and end (F2) reports are posted by hand. The
    // macro block cannot then be read back, so key 32 keeps its 0x1C5 in memory and on disk.
    backend_->Unplug();
    Settle();
    agent.post(suite::kMsgDeviceEvent, 30, (0xF1 << 16) | 0xFF);
    agent.post(suite::kMsgDeviceEvent, 0, (0xF2 << 16) | 0xFF);
    platform::pump_messages();
    EXPECT_EQ(agent.Settings().profile.keys[32].functionCode, 0x1C5);
    auto stored = std::make_unique<tagPROFILE_DATA>();
    settings::ReadProfile(u"Profile 1", *stored);
    EXPECT_EQ(stored->keys[32].functionCode, 0x1C5);
    EXPECT_TRUE(page_.received.empty());
    EXPECT_EQ(agent.RecordingPosition(), 0xFF);
}

TEST_F(DeviceEventsTest, BrightnessReportsAreStoredForTheCurrentModeAndPassedOn) {
    TestHidWnd& agent = StartAgent();
    // Mode 1 is made current first, so the stored brightness must land in the section and
    // descriptor of mode 1.
    agent.ApplyMode(1, false);
    Settle();
    keyboard_.set_brightness(2); // 08 FE 01 03
    platform::pump_messages();
    EXPECT_EQ(page_.received, (std::vector<Received>{{0x670, 2, 0}}));
    EXPECT_EQ(ConfigInt(u"MyXlistIconInfo1", u"ProfileBright"), 2);
    EXPECT_EQ(keyboard_.received_log(), Lines{});

    // A brightness request queries the mode it names and stores into the current one.
    Settle();
    // The request names mode 2, and the query's mode byte is 0x03. The answer's level 3 is still
    // stored for mode 1, the current one.
    agent.post(suite::kMsgBrightnessQuery, 2);
    platform::pump_messages();
    EXPECT_EQ(keyboard_.received_log(), Lines{Command({0x07, 0x8C, 0x03})});
    EXPECT_EQ(page_.received, (std::vector<Received>{{0x670, 3, 0}}));
    EXPECT_EQ(agent.Settings().descriptors[1].ProfileBright, 3);
    EXPECT_EQ(ConfigInt(u"MyXlistIconInfo1", u"ProfileBright"), 3);
}

TEST_F(DeviceEventsTest, SyncRequestsSwitchTemporarilyAndSelectOnTheDevice) {
    TestHidWnd& agent = StartAgent();
    Settle();
    const struct {
        int64_t category, value;
        int mode;
        int32_t saved;
        Lines commands;
    } steps[] = {
        {1, 2, 1, 0, {Command({0x07, 0x03, 0x02})}},
        {1, -1, 0, -1, {Command({0x07, 0x03, 0x01})}},
        {1, -1, 0, -1, {}},
        {0, 2, 2, -1, {Command({0x07, 0x03, 0x03})}},
        {0, 2, 2, -1, {Command({0x07, 0x03, 0x03})}},
        {20, 7, 2, -1, {}},
        {3, 0, 2, -1, {}},
    };
    for (const auto& step : steps) {
        Sync(step.category, step.value);
        const auto label = testing::Message() << "(" << step.category << ", " << step.value << ")";
        EXPECT_EQ(agent.Settings().mode, step.mode) << label;
        EXPECT_EQ(agent.SavedMode(), step.saved) << label;
        EXPECT_EQ(keyboard_.received_log(), step.commands) << label;
        keyboard_.clear_log();
    }
}

TEST_F(DeviceEventsTest, LaunchRequestsStartOnlyAKeysNonEmptyPath) {
    platform::copy_to_array(Assign(5, 0x180).programPath, u"/opt/tool");
    platform::copy_to_array(profile_->gKeys[2].programPath, u"/opt/g");
    TestHidWnd& agent = StartUploaded();
    // The first value picks the table (0 the keys, 1 the G keys) and the second the index. Only
    // {0, 5} and {1, 2} have a path: the rest are empty, out of range, negative, or name no table.
    const std::pair<platform::WParam, platform::LParam> requests[] = {
        {0, 7}, {0, 5}, {1, 2}, {0, 109}, {1, 6}, {0, -1}, {2, 5}};
    for (const auto& [table, index] : requests) {
        agent.post(suite::kMsgLaunchProgram, table, index);
    }
    platform::pump_messages();
    // The second G key has only its path set, and it is still opened. The order follows the
    // requests.
    EXPECT_EQ(agent.opened, (std::vector<std::u16string>{u"/opt/tool", u"/opt/g"}));
}

TEST_F(DeviceEventsTest, TheForegroundProgramSelectsTheModeItIsLinkedTo) {
    const auto link = [](const char16_t* profile, int slot, std::u16string_view path) {
        auto data = std::make_unique<tagPROFILE_DATA>();
        settings::ResetProfileData(*data);
        settings::ReadProfile(profile, *data);
        platform::copy_to_array(data->linkExe[slot], path);
        settings::WriteProfile(profile, *data);
    };
    settings::PrepareUserFolders();
    // Profile 2 is mode 1, Profile 1 is mode 0 and Profile 3 is mode 2. The slot is the link's
    // place within that profile.
    link(u"Profile 2", 0, u"/games/Game.EXE");
    link(u"Profile 1", 2, u"/tools/edit.exe");
    link(u"Profile 3", 1, u"/other/edit");
    link(u"Profile 3", 2, u"/osd/OSD.exe");
    TestHidWnd& agent = StartAgent();
    Settle();
    const struct {
        std::u16string foreground;
        int mode;
    } steps[] = {
        {u"game.exe", 1}, // within one period of the timer
        {u"", 1},         // the linked program has gone: the mode stays
        {u"edit", 0},     // linked to modes 0 and 2: the first
        {u"OSD.exe", 0},  // the display program never decides
        {u"game", 1},
    };
    for (const auto& step : steps) {
        agent.foreground = step.foreground;
        // Advancing the clock by one period runs the check once. The foreground name is matched to
        // the linked paths by file name, without case and with or without .exe.
        clock_.advance(agent::kLinkedProgramPeriodMs);
        platform::pump_messages();
        EXPECT_EQ(agent.Settings().mode, step.mode) << platform::utf16_to_utf8(step.foreground);
    }
    // Three changes reach the page, and the keyboard log stays empty: the agent changes only its
    // own mode.
    EXPECT_EQ(page_.received, (std::vector<Received>{{0x658, 0, 1}, {0x658, 0, 0}, {0x658, 0, 1}}));
    EXPECT_EQ(ConfigInt(u"Setting", u"Profile"), 1);
    EXPECT_EQ(keyboard_.received_log(), Lines{}) << "the keyboard keeps its own mode";

    // Without the keyboard the check stops.
    backend_->Unplug();
    platform::pump_messages();
    agent.foreground = u"edit";
    // Two periods pass with "edit" in front, yet mode 1 stays, so the check stopped with the
    // keyboard.
    clock_.advance(agent::kLinkedProgramPeriodMs * 2);
    platform::pump_messages();
    EXPECT_EQ(agent.Settings().mode, 1);
}

} // namespace
