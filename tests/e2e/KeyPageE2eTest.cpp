// The key assignment page and the function panel in the real hub, with the agent and the
// virtual keyboard: functions dragged with the pointer and a combination captured through the
// input hook and a program chosen in the launch dialog reach the keyboard with Apply.
#include "PluginE2eFixture.h"

namespace {

using namespace plugin_e2e;

// Points of the page (hub coordinates): the keys F1 and F2 and the assignment well.
constexpr PagePoint kF1{321, 117};
constexpr PagePoint kF2{352, 117};
constexpr PagePoint kF3{383, 117};
constexpr PagePoint kWell{721, 395};
// The panel lies at the page's right edge; points in it, in screen coordinates: its category
// button, the fifth entry of the category menu (media keys), and volume up on that page.
constexpr int kPanelX = kHubBox.x + kHubBox.width;
constexpr int kPanelY = kHubBox.y;
constexpr PagePoint kCategoryButton{kPanelX + 40, kPanelY + 99};
constexpr PagePoint kMediaEntry{kPanelX + 40, kPanelY + 114 + 4 * 16 + 8};
constexpr PagePoint kVolumeUp{kPanelX + 47, kPanelY + 235};
// The fourth entry of the category menu (start a program) and its one function.
constexpr PagePoint kLaunchEntry{kPanelX + 40, kPanelY + 114 + 2 * 16 + 8};
constexpr PagePoint kLaunchFunction{kPanelX + 47, kPanelY + 165};
// Matrix positions of F1 and F2 in the US layout.
constexpr size_t kF1Position = 8;
constexpr size_t kF2Position = 16;
constexpr size_t kF3Position = 24;

std::string At(PagePoint screen) {
    return std::to_string(screen.x) + " " + std::to_string(screen.y);
}

PagePoint OnScreen(PagePoint hub) {
    return {kHubBox.x + hub.x, kHubBox.y + hub.y};
}

// The byte of the mode-1 matrix at a position, from the keyboard's dump.
// Drags with the button held over a few steps, as a hand does.
void DragTo(PagePoint from, PagePoint to) {
    Xdotool("mousemove " + At(from) + " sleep 0.3 mousedown 1 sleep 0.2 mousemove " +
            At({from.x - 40, from.y}) + " sleep 0.2 mousemove " + At({to.x + 10, to.y}) +
            " sleep 0.2 mousemove " + At(to) + " sleep 0.3 mouseup 1");
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
}

std::string MatrixByte(const std::string& dump, size_t position) {
    const size_t matrix = dump.find("\"matrix\":\"");
    return matrix == std::string::npos ? "" : dump.substr(matrix + 10 + 2 * position, 2);
}

std::string FirstCombination(const std::string& dump) {
    const size_t list = dump.find("\"combinations\":[\"");
    return list == std::string::npos ? "" : dump.substr(list + 17, 8);
}

using KeyPageE2eTest = PluginE2eTest;

TEST_F(KeyPageE2eTest, VolumeUpOnF1CtrlCOnF2AndAProgramOnF3ReachTheKeyboard) {
    const fs::path marker = root_ / "started";
    const fs::path program = root_ / "Start Me";
    std::ofstream(program) << "#!/bin/sh\ntouch '" << marker.string() << "'\n";
    fs::permissions(program, fs::perms::owner_all);
    const fs::path bin = root_ / "bin";
    fs::create_directories(bin);
    std::ofstream(bin / "zenity") << "#!/bin/sh\necho '" << program.string() << "'\n";
    fs::permissions(bin / "zenity", fs::perms::owner_all);
    const std::string path = std::getenv("PATH");
    ::setenv("PATH", (bin.string() + ":" + path).c_str(), 1);
    StartKeyboardAndHub();
    ::setenv("PATH", path.c_str(), 1);
    EXPECT_TRUE(screencapture::save_area(kHubBox.x, kHubBox.y, 1280 - kHubBox.x, kHubBox.height,
                                         SCREENSHOT_FOLDER "key-page-with-panel.png"));
    Xdotool("mousemove " + At(kCategoryButton) + " sleep 0.3 click 1");
    Xdotool("mousemove " + At(kMediaEntry) + " sleep 0.3 click 1");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(screencapture::save_area(kPanelX, kPanelY, 1280 - kPanelX, kHubBox.height,
                                         SCREENSHOT_FOLDER "key-panel-media.png"));

    Click(kF1);
    DragTo(kVolumeUp, OnScreen(kWell));
    EXPECT_TRUE(screencapture::save_area(kHubBox.x, kHubBox.y, kHubBox.width, kHubBox.height,
                                         SCREENSHOT_FOLDER "key-page-volume-up.png"));

    Click(kF2);
    Click(kWell);
    const shapeprobe::Box dialog = MappedWindow("OSTREL_SingleKey_Dlg");
    Xdotool("mousemove 20 20 sleep 0.2 keydown ctrl key c keyup ctrl");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ClickIn(dialog, 296 + 42, 144 + 15);
    EXPECT_TRUE(WaitUntil([] { return FindWindow("OSTREL_SingleKey_Dlg") == 0; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(screencapture::save_area(kHubBox.x, kHubBox.y, kHubBox.width, kHubBox.height,
                                         SCREENSHOT_FOLDER "key-page-ctrl-c.png"));

    // F3 starts a program chosen in the launch dialog; the file chooser is a stand-in that
    // answers with the program.
    Xdotool("mousemove " + At(kCategoryButton) + " sleep 0.3 click 1");
    Xdotool("mousemove " + At(kLaunchEntry) + " sleep 0.3 click 1");
    Click(kF3);
    DragTo(kLaunchFunction, OnScreen(kWell));
    const shapeprobe::Box launch = MappedWindow("Launch_Program");
    ClickIn(launch, 442, 89);
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    EXPECT_TRUE(screencapture::save_area(launch.x, launch.y, launch.width, launch.height,
                                         SCREENSHOT_FOLDER "key-page-launch.png"));
    ClickIn(launch, 459, 238);
    EXPECT_TRUE(WaitUntil([] { return FindWindow("Launch_Program") == 0; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(screencapture::save_area(kHubBox.x, kHubBox.y, kHubBox.width, kHubBox.height,
                                         SCREENSHOT_FOLDER "key-page-f3-program.png"));

    Board("clear-log");
    Click(kApplyButton);
    EXPECT_TRUE(WaitUntil([] { return FindWindow("DLGLoading") == 0; }));
    std::string dump;
    // Volume up sends AB; the first combination slot sends E8 and holds Ctrl (E0) and C (06).
    EXPECT_TRUE(WaitUntil([&] {
        dump = Board("dump");
        return MatrixByte(dump, kF1Position) == "AB" && MatrixByte(dump, kF2Position) == "E8" &&
               FirstCombination(dump) == "E0060000" && MatrixByte(dump, kF3Position) == "C7";
    })) << dump;

    Board("tap " + std::to_string(kF3Position));
    EXPECT_TRUE(WaitUntil([&] { return fs::exists(marker); })) << "pressing F3 started the program";
}

} // namespace
