// The agent when the keyboard or the settings folder fails it part-way: uploads that lose the
// keyboard, read-backs that lose it, answers out of range, damaged files and unwritable folders.
#include "FakeKeyboard.h"
#include "agent/USBDriver.h"
#include "platform/base/Clock.h"
#include "platform/base/Path.h"
#include "platform/system/PrivateProfile.h"
#include "platform/window/Dispatch.h"
#include "platform/window/MessageLoop.h"
#include "settings/ConfigFile.h"
#include "settings/Defaults.h"
#include "settings/ProfileFile.h"
#include "settings/UserFolder.h"
#include "suite/DeviceProtocol.h"
#include "suite/Limits.h"
#include "suite/Messages.h"
#include "suite/Titles.h"
#include "tests/support/PeerWindow.h"
#include "tests/support/ScopedChannel.h"
#include "tests/support/ScopedClock.h"
#include "tests/support/TestHidWnd.h"
#include "tests/support/XdgSandbox.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

namespace {

using Received = PeerWindow::Received;

// A missing key reads as its default 0, as the programs read it.
int32_t ConfigInt(std::u16string_view section, std::u16string_view key) {
    return platform::profile::read_int(settings::ConfigFilePath(), section, key, 0);
}

class FailurePathsTest : public testing::Test {
protected:
    FailurePathsTest() {
        // The plug-in makes the profile folders at its start.
        settings::PrepareUserFolders();
        page_host_.create(nullptr, suite::kHubTitle, {});
        page_.create(&page_host_, suite::kSettingsPageTitle, {});
        wait_dialog_.create(nullptr, suite::kWaitDialogTitle, {});
    }
    ~FailurePathsTest() override { agent_.reset(); }
    // The agent after its start-up, with what that wrote and posted forgotten.
    TestHidWnd& StartAgent() {
        EXPECT_TRUE(StartTestAgent(agent_));
        keyboard_->ClearWrites();
        page_.received.clear();
        return *agent_;
    }
    // Runs a full upload as the plug-in asks for it.
    void Upload() {
        wait_dialog_.received.clear();
        agent_->post(suite::kMsgFullUpload);
        platform::pump_messages();
    }
    static bool Has(const std::vector<Received>& received, uint32_t message) {
        return std::any_of(received.begin(), received.end(),
                           [&](const Received& r) { return r.message == message; });
    }

    platform::ManualClock clock_{1000, 50};
    ScopedClock clock_guard_{clock_};
    FakeKeyboard* keyboard_ = new FakeKeyboard;
    XdgSandbox sandbox_;
    ScopedChannel channel_{std::unique_ptr<FakeKeyboard>(keyboard_)};
    PeerWindow page_host_, page_, wait_dialog_;
    std::unique_ptr<TestHidWnd> agent_;
};

// Light, select, the matrix command and its 23 reports, key mode, polling, brightness query.
constexpr size_t kUploadWrites = 1 + 1 + 1 + 23 + 1 + 1 + 1;

// A report the keyboard does not take ends the upload at once; the wait dialog still hears of
// its end, the log says it did not finish, and the next upload is whole again.
TEST_F(FailurePathsTest, UploadStopsAtAFailedWriteAndTheNextOneIsWhole) {
    StartAgent();
    keyboard_->fail_after_ = 10;
    const uint64_t start = clock_.now_ms();
    testing::internal::CaptureStderr();
    Upload();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("did not finish"), std::string::npos);
    EXPECT_EQ(keyboard_->Writes().size(), 11u) << "nothing after the failed write";
    // Light and select 20 ms each, the matrix command 20 ms, seven data reports 10 ms each.
    EXPECT_EQ(clock_.now_ms() - start, 3u * 20 + 7 * 10) << "no pause after the failure";
    EXPECT_EQ(wait_dialog_.received, (std::vector<Received>{{suite::kMsgFullUpload, 0, 0}}));
    EXPECT_FALSE(Has(page_.received, suite::kMsgBrightness));

    keyboard_->fail_after_.reset();
    keyboard_->ClearWrites();
    Upload();
    EXPECT_EQ(keyboard_->Writes().size(), kUploadWrites);
    EXPECT_TRUE(Has(page_.received, suite::kMsgBrightness));
}

TEST_F(FailurePathsTest, UploadThatLosesTheKeyboardStopsAndTheRemovalFollows) {
    StartAgent();
    keyboard_->unplug_after_ = 5;
    Upload();
    EXPECT_EQ(keyboard_->Writes().size(), 5u);
    EXPECT_EQ(wait_dialog_.received, (std::vector<Received>{{suite::kMsgFullUpload, 0, 0}}));
    platform::devchannel::process_channel().wait_notices_delivered(5000);
    platform::pump_messages();
    EXPECT_EQ(ConfigInt(u"Setting", u"Plug"), 0);
}

// Only the device link's own notices change the connection state.
TEST_F(FailurePathsTest, ARemovalNoticeFromAnotherProgramChangesNothing) {
    TestHidWnd& agent = StartAgent();
    ASSERT_EQ(ConfigInt(u"Setting", u"Plug"), 1);
    platform::post_message(agent.handle(), suite::kMsgDevicePlug, 0, 0);
    platform::pump_messages();
    EXPECT_EQ(ConfigInt(u"Setting", u"Plug"), 1);
    EXPECT_TRUE(page_host_.received.empty()) << "the hub hears of no removal";

    keyboard_->Unplug();
    platform::pump_messages();
    EXPECT_EQ(ConfigInt(u"Setting", u"Plug"), 0);
    platform::post_message(agent.handle(), suite::kMsgDevicePlug, 0, 1);
    platform::pump_messages();
    EXPECT_EQ(ConfigInt(u"Setting", u"Plug"), 0);
}

// The keyboard leaves while the agent waits for a recording to come back: nothing is stored and
// the removal is handled as usual.
TEST_F(FailurePathsTest, UnplugWhileAReadBackWaitsStoresNothing) {
    TestHidWnd& agent = StartAgent();
    const std::u16string macro = settings::InstantMacroPath();
    namespace protocol = suite::protocol;
    const auto status = [&](uint8_t code, uint8_t value) {
        agent.post(suite::kMsgDeviceEvent, value, (code << 16) | protocol::kStatusEvent);
        platform::pump_messages();
    };
    status(protocol::kRecordStarted, suite::kInstantRecordingPosition);
    keyboard_->unplug_after_ = 0;
    status(protocol::kRecordEnded, 0);
    platform::devchannel::process_channel().wait_notices_delivered(5000);
    platform::pump_messages();
    EXPECT_FALSE(platform::path::file_exists(macro));
    EXPECT_EQ(agent.RecordingPosition(), 0xFF);
    EXPECT_EQ(ConfigInt(u"Setting", u"Plug"), 0);
}

// A keyboard that answers the mode query with a mode the agent does not have changes nothing.
TEST_F(FailurePathsTest, OutOfRangeModeAnswerChangesNothing) {
    TestHidWnd& agent = StartAgent();
    for (uint8_t answer : {0x00, 0x04, 0xFF}) {
        keyboard_->answer_ = {0x07, 0x83, answer};
        // A mode key (device code 0xAD) pressed: the agent asks the keyboard for its mode.
        agent.post(suite::kMsgDeviceEvent, 0xAD, (1 << 16) | 0x10);
        platform::pump_messages();
        EXPECT_EQ(agent.Settings().mode, 0) << int(answer);
        EXPECT_EQ(ConfigInt(u"Setting", u"Profile"), 0);
        EXPECT_FALSE(Has(page_.received, suite::kMsgModeChanged));
    }
}

// A damaged key entry uploads as that key's factory code; the others as assigned.
TEST_F(FailurePathsTest, UploadFromADamagedProfileFile) {
    auto profile = std::make_unique<tagPROFILE_DATA>();
    settings::ResetProfileData(*profile);
    for (int index : {49, 50}) {
        profile->keys[index].kind = KeyKind::disabled; // its position sends 0
    }
    settings::WriteProfile(u"Profile 1", *profile);
    const std::u16string file = *settings::ProfileFilePath(u"Profile 1");
    std::u16string value = platform::profile::read_text(file, u"GROUP", u"BUTTON_INFO_50");
    value[10] = value[10] == u'0' ? u'1' : u'0';
    platform::profile::write_text(file, u"GROUP", u"BUTTON_INFO_50", value);

    StartAgent();
    Upload();
    const auto writes = keyboard_->Writes();
    ASSERT_EQ(writes.size(), kUploadWrites);
    // Data report r carries matrix positions 7r … 7r + 6 (US table: key 49 at 98, key 50 at
    // 106). Writes 0 … 2 are the light, select and matrix commands.
    EXPECT_EQ(writes[3 + 14].bytes[0], 0x00) << "key 49 is disabled";
    EXPECT_EQ(writes[3 + 15].bytes[1], 0x31) << "key 50 keeps its factory code";
}

// config.ini cannot be written while the mode changes: the failure is logged, the mode is kept
// in memory, and the next upload both selects it and writes it once the folder is writable.
TEST_F(FailurePathsTest, ModeSwitchWhileTheSettingsFolderCannotBeWritten) {
    TestHidWnd& agent = StartAgent();
    // The settings file's fixed temporary name taken by a folder: every rewrite of config.ini
    // fails, whoever runs the test (root ignores permissions), while reads still work.
    const std::filesystem::path config = platform::path::native(settings::ConfigFilePath());
    const std::filesystem::path blocker = config.parent_path() / ".config.ini.tmp";
    std::filesystem::create_directories(blocker / "x");
    testing::internal::CaptureStderr();
    agent.SwitchMode(1);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("config.ini"), std::string::npos) << log;
    EXPECT_EQ(ConfigInt(u"Setting", u"Profile"), 0);

    Upload(); // the folder still cannot be written: the mode stays
    EXPECT_EQ(agent.Settings().mode, 1);
    EXPECT_EQ(keyboard_->Writes().at(1).bytes[2], 2) << "select mode 07 03 02";

    std::filesystem::remove_all(blocker);
    keyboard_->ClearWrites();
    Upload();
    EXPECT_EQ(agent.Settings().mode, 1);
    EXPECT_EQ(ConfigInt(u"Setting", u"Profile"), 1);
    EXPECT_EQ(keyboard_->Writes().at(1).bytes[2], 2);
}

} // namespace
