// The macro library in the function panel of the real hub, with the agent and the virtual
// keyboard: a macro recorded through the input hook, dragged onto a key and applied reaches the
// keyboard's macro slot with the bytes of its saved file.
#include "PluginE2eFixture.h"
#include "settings/MacroFile.h"

#include <span>

namespace {

using namespace plugin_e2e;

std::string HexOf(std::span<const MacroEvent> events) {
    std::string text;
    char digits[8];
    for (const MacroEvent& event : events) {
        std::snprintf(digits, sizeof digits, "%02X%02X%02X", event.b0, event.b1, event.b2);
        text += digits;
    }
    return text;
}

// The function panel opens beside the page, which the test's screen leaves no room for: the hub
// is first dragged by its title bar to the screen's left edge.
constexpr int kHubLeft = 0;
constexpr int kPanelLeft = kHubLeft + kHubBox.width;
constexpr int kLibraryTop = kHubBox.y + 48;
const shapeprobe::Box kScreen{0, 0, 1280, 1024};

void ClickPage(int x, int y) {
    ClickIn(kScreen, kHubLeft + x, kHubBox.y + y);
}

void ClickPanel(int x, int y) {
    ClickIn(kScreen, kPanelLeft + x, kHubBox.y + y);
}

void Pause(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void DragHubToTheLeftEdge() {
    const std::string title_bar =
        std::to_string(kHubBox.x + 200) + " " + std::to_string(kHubBox.y + 20);
    Xdotool("mousemove " + title_bar +
            " sleep 0.2 mousedown 1 sleep 0.1 mousemove_relative -- -70 0 " +
            "sleep 0.1 mousemove_relative -- -70 0 sleep 0.2 mouseup 1");
    Pause(300);
}

// Records "hi" and a click in a new macro "Hello" of a new group "Greetings"; answers the
// editor's place on the screen.
shapeprobe::Box RecordHello() {
    ClickPanel(221, 24); // the macro tab
    Pause(300);
    ClickPanel(256, 48 + 24); // "+ Group"
    EXPECT_TRUE(WaitUntil([] { return FindWindow("Group") != 0; }));
    Pause(300);
    Xdotool("type --delay 30 Greetings");
    Xdotool("key Return");
    Pause(300);
    ClickPanel(54, 48 + 329); // "New"
    const shapeprobe::Box box = MappedWindow("OstrelMacro");
    ClickIn(box, 190, 64);
    Xdotool("type --delay 30 Hello");
    ClickIn(box, 90, 442); // record
    Pause(300);
    Xdotool("keydown h sleep 0.15 keyup h sleep 0.15 keydown i sleep 0.15 keyup i");
    Xdotool("mousemove 1250 1000 sleep 0.15 mousedown 1 sleep 0.15 mouseup 1");
    ClickIn(box, 90, 442); // stop
    Pause(300);
    return box;
}

using MacroKeyE2eTest = PluginE2eTest;

TEST_F(MacroKeyE2eTest, ARecordedMacroDraggedOntoAKeyReachesTheKeyboard) {
    StartKeyboardAndHub();
    DragHubToTheLeftEdge();
    ClickPage(463, 23); // the key assignment tab; its first key is selected
    Pause(500);
    const shapeprobe::Box editor = RecordHello();
    EXPECT_TRUE(screencapture::save_area(editor.x, editor.y, editor.width, editor.height,
                                         SCREENSHOT_FOLDER "macro-editor-recorded.png"));
    ClickIn(editor, 575, 443); // OK
    ASSERT_TRUE(WaitUntil([] { return FindWindow("OstrelMacro") == 0; }));
    Pause(300);
    EXPECT_TRUE(screencapture::save_area(kPanelLeft, kHubBox.y, 280, 640,
                                         SCREENSHOT_FOLDER "macro-library-panel.png"));

    const auto path = settings::MacroFilePath(u"Greetings", u"Hello");
    ASSERT_TRUE(path && fs::exists(platform::path::native(*path)));
    MacroRecord record{};
    ASSERT_EQ(settings::ReadMacroFile(*path, record), 6);
    const std::string steps = HexOf({record.events, 6});

    // Held on the first macro for the drag's delay, then dropped on the assignment well.
    Xdotool("mousemove " + std::to_string(kPanelLeft + 45) + " " +
            std::to_string(kLibraryTop + 76) +
            " sleep 0.2 mousedown 1 sleep 0.4 mousemove 700 500 sleep 0.1 mousemove " +
            std::to_string(kHubLeft + 721) + " " + std::to_string(kHubBox.y + 395) +
            " sleep 0.2 mouseup 1");
    Pause(300);
    EXPECT_TRUE(screencapture::save_area(kHubLeft, kHubBox.y, kHubBox.width + 280, kHubBox.height,
                                         SCREENSHOT_FOLDER "macro-on-key.png"));
    ClickPage(kApplyButton.x, kApplyButton.y);
    std::string dump;
    EXPECT_TRUE(WaitUntil([&] {
        dump = Board("dump");
        return dump.find(steps) != std::string::npos;
    })) << steps
        << "\n"
        << dump;
}

} // namespace
