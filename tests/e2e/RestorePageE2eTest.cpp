// "halvra restore" while the hub shows the settings page: the page and the agent take the
// restored settings, so that the page's next Apply writes them and not the state from before.
#include "ChildProcess.h"
#include "PluginE2eFixture.h"

namespace {

using namespace plugin_e2e;

int Halvra(const std::vector<std::string>& arguments) {
    std::vector<std::string> command = {HALVRA};
    command.insert(command.end(), arguments.begin(), arguments.end());
    ChildProcess halvra(command);
    while (halvra.read_line(20000)) {
    }
    return halvra.wait(20000);
}

TEST_F(PluginE2eTest, ARestoreReachesTheOpenPageAndItsNextApply) {
    StartKeyboardAndHub();
    const std::string archive = (root_ / "mode1.tar").string();
    // Mode 1 recorded in the files, as every switch records it.
    ASSERT_EQ(Halvra({"mode", "2"}), 0);
    ASSERT_EQ(Halvra({"mode", "1"}), 0);
    ASSERT_EQ(ConfigInt(u"Setting", u"Profile"), 0);
    ASSERT_EQ(Halvra({"backup", archive}), 0);

    // The user makes mode 2 current on the page and applies it.
    Click(kModeTwoButton);
    ASSERT_TRUE(WaitUntil([&] { return PixelAt(kModeTwoBar) == platform::rgb(255, 0, 0); }));
    Click(kApplyButton);
    ASSERT_TRUE(WaitUntil([] { return ConfigInt(u"Setting", u"Profile") == 1; }));
    ASSERT_TRUE(WaitUntil([] { return FindWindow("DLGLoading") == 0; }));

    ASSERT_EQ(Halvra({"restore", archive}), 0);
    EXPECT_EQ(ConfigInt(u"Setting", u"Profile"), 0);
    EXPECT_TRUE(WaitUntil([&] { return PixelAt(kModeOneBar) == platform::rgb(255, 0, 0); }))
        << "the page shows the restored mode";
    EXPECT_TRUE(WaitUntil([&] { return Board("dump").find("\"mode\":0") != std::string::npos; }))
        << "the agent uploads the restored mode";
    EXPECT_TRUE(screencapture::save_area(kHubBox.x, kHubBox.y, kHubBox.width, kHubBox.height,
                                         SCREENSHOT_FOLDER "plugin-after-restore.png"));

    // Apply now writes what the page shows: the restored mode 1.
    Board("clear-log");
    Click(kApplyButton);
    EXPECT_TRUE(WaitUntil([&] { return Board("log").find("command 07 8C") != std::string::npos; }))
        << "the upload ran";
    EXPECT_TRUE(WaitUntil([] { return FindWindow("DLGLoading") == 0; }));
    EXPECT_EQ(ConfigInt(u"Setting", u"Profile"), 0);
    EXPECT_EQ(Plug(), 1);

    // The agent's own writes reach the restored files.
    ASSERT_EQ(Halvra({"mode", "3"}), 0);
    EXPECT_EQ(ConfigInt(u"Setting", u"Profile"), 2);
    EXPECT_EQ(Plug(), 1);
}

} // namespace
