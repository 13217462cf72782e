#include "ChildProcess.h"
#include "DialogDemoProbe.h"
#include "ScreenCapture.h"
#include "ShapeProbe.h"

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace {

using namespace dialog_demo;

// The owner lies at (200, 150) and is 600 x 400; the dialog is 520 x 270, centred over it.
constexpr shapeprobe::Box kCentred{200 + (600 - 520) / 2, 150 + (400 - 270) / 2, 520, 270};

// A point of the dialog.
void ClickInDialog(int x, int y) {
    ClickAt(kCentred.x + x, kCentred.y + y);
}

// The program's choice shows the path, and OK ends the dialog with it and no picture. The
// dialog as the display shows it is saved.
TEST(LaunchDialogE2e, OkTakesTheChosenProgram) {
    ChildProcess demo({LAUNCH_DIALOG_DEMO, HALVRA_STAGE_PLUGIN, "/usr/bin/env"});
    const std::string made = LineStartingWith(demo, "dialog ");
    ASSERT_FALSE(made.empty());
    ASSERT_TRUE(WaitForGeometry(std::stoul(made.substr(7)), kCentred));
    ClickInDialog(424 + 18, 72 + 17); // choose: the scripted answer
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(screencapture::save_area(kCentred.x, kCentred.y, kCentred.width, kCentred.height,
                                         SCREENSHOT_FOLDER "launch_dialog_x11.png"));
    ClickInDialog(414 + 45, 222 + 16);
    EXPECT_EQ(LineStartingWith(demo, "result "), "result 1");
    EXPECT_EQ(LineStartingWith(demo, "program "), "program /usr/bin/env");
    EXPECT_EQ(LineStartingWith(demo, "icon"), "icon ");
    EXPECT_EQ(demo.wait(), 0);
}

// A quick click on the background (or on the disabled OK) does not leave the dialog following
// the pointer.
TEST(LaunchDialogE2e, ClickOnTheBackgroundLeavesTheDialogInPlace) {
    ChildProcess demo({LAUNCH_DIALOG_DEMO, HALVRA_STAGE_PLUGIN, "/usr/bin/env"});
    const std::string made = LineStartingWith(demo, "dialog ");
    ASSERT_FALSE(made.empty());
    const unsigned long window = std::stoul(made.substr(7));
    ASSERT_TRUE(WaitForGeometry(window, kCentred));
    ClickInDialog(414 + 45, 222 + 16);
    ClickInDialog(200, 240);
    Xdotool("mousemove 900 800");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(shapeprobe::geometry(window), kCentred);
    ClickInDialog(316 + 45, 222 + 16);
    EXPECT_EQ(LineStartingWith(demo, "result "), "result 2");
    EXPECT_EQ(demo.wait(), 0);
}

} // namespace
