// BoardAgent as a real program on an X11 display, with VirtualBoard as its keyboard and
// halvra-listen standing in for the hub and its settings page.
#include "AgentE2eFixture.h"
#include "platform/system/RegistryKey.h"
#include "settings/Defaults.h"
#include "settings/ProfileFile.h"

namespace {

// Reads the firmware version string under the current user's registry key, and stays empty when
// the key cannot be opened.
std::u16string RegistryVersion() {
    std::u16string version;
    if (auto key =
            platform::registry::RegistryKey::open(platform::registry::Root::current_user,
                                                  u"SOFTWARE\\HALVRA\\GamingDevice\\MECHANICAL")) {
        key->query_string(u"FWVersion", version, 520);
    }
    return version;
}

using AgentE2eTest = AgentE2eFixture;

TEST_F(AgentE2eTest, FollowsTheKeyboardAndUploadsOnRequest) {
    ChildProcess hub(
        {HALVRA_LISTEN, "--child", "HALVRA_MECHANICAL_Configuare", "Halvra Customize Software"});
    ASSERT_TRUE(hub.wait_for_line("ready"));
    // The keyboard announces firmware 0021, which is expected to appear in the registry as 21.
    ChildProcess board({VIRTUAL_BOARD, "--control", control_path_, "--firmware", "0021"});
    ASSERT_TRUE(board.read_line().has_value());
    ChildProcess agent({BOARD_AGENT});
    ASSERT_TRUE(WaitUntil([] { return Plug() == 1; }));
    EXPECT_TRUE(WaitUntil([] { return RegistryVersion() == u"21"; }));

    ChildProcess second({BOARD_AGENT});
    // A second agent started while the first one runs must exit with status 0 within 3 s.
    EXPECT_EQ(second.wait(3000), 0) << "a second agent is no failure";

    auto profile = std::make_unique<tagPROFILE_DATA>();
    settings::ResetProfileData(*profile);
    profile->keys[50].kind = KeyKind::function;
    profile->keys[50].functionCode = 0x1C5;
    settings::WriteProfile(u"Profile 1", *profile);
    // Posting 0x650 to the agent's window requests the upload. The hub then sees 0x0670 with
    // wparam 3, and the keyboard's log shows the command and the changed matrix data.
    ChildProcess post({HALVRA_POST, "HALVRA_MECHANICAL_Hid", "0x650"});
    EXPECT_EQ(post.wait(), 0);
    EXPECT_TRUE(hub.wait_for_line("window=child message=0x0670 wparam=3 lparam=0", 10000));
    const std::string log = Board("log");
    EXPECT_NE(log.find("command 07 04 01 88 00 00 00 00"), std::string::npos);
    // Matrix positions 105 … 111: key index 50 at position 106 now sends VOLUMN_UP (AB).
    EXPECT_NE(log.find("data 89 AB 28 E5 50 00 00 00"), std::string::npos);

    Board("unplug");
    EXPECT_TRUE(hub.wait_for_line("window=top message=0x5401 wparam=0 lparam=0", 10000));
    EXPECT_TRUE(WaitUntil([] { return Plug() == 0; }));
    // After removal, Plug reads 0 and the registry version is a single space rather than empty.
    EXPECT_EQ(RegistryVersion(), u" ");

    // Message 0x10 to the agent's window ends it, and its exit status must be 0.
    ChildProcess close({HALVRA_POST, "HALVRA_MECHANICAL_Hid", "0x10"});
    EXPECT_EQ(agent.wait(5000), 0);
}

} // namespace
