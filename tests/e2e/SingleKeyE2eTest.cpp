#include "ChildProcess.h"
#include "DialogDemoProbe.h"
#include "ShapeProbe.h"

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace {

using namespace dialog_demo;

// The owner lies at (200, 150) and is 600 x 400; the dialog is 400 x 196 with OK at
// (296, 144, 84 x 30).
constexpr shapeprobe::Box kCentred{200 + (600 - 400) / 2, 150 + (400 - 196) / 2, 400, 196};

TEST(SingleKeyE2e, KeysPressedAnywhereAreCapturedThroughTheHookAndOkHandsBackTheirEvents) {
    ChildProcess demo({SINGLE_KEY_DEMO, HALVRA_STAGE_PLUGIN});
    const std::string made = LineStartingWith(demo, "dialog ");
    ASSERT_FALSE(made.empty());
    const unsigned long window = std::stoul(made.substr(7));
    ASSERT_TRUE(WaitForGeometry(window, kCentred));

    // The pointer rests outside the dialog: the hook sees keys wherever the focus is.
    Xdotool("mousemove 20 20 keydown shift keydown ctrl key a keyup ctrl keyup shift");
    EXPECT_TRUE(demo.wait_for_line("text Left Shift + Left Ctrl + A"));

    Xdotool("mousemove " + std::to_string(kCentred.x + 296 + 42) + " " +
            std::to_string(kCentred.y + 144 + 15) + " sleep 0.2 click 1");
    EXPECT_TRUE(demo.wait_for_line("result 1"));
    EXPECT_EQ(LineStartingWith(demo, "events"), "events 8005E1 8005E0 800504 000504 0005E0 0005E1");
    // The hook's listener ended with the dialog.
    const std::string threads = LineStartingWith(demo, "threads ");
    ASSERT_FALSE(threads.empty());
    const size_t gap = threads.find(' ', 8);
    EXPECT_EQ(threads.substr(8, gap - 8), threads.substr(gap + 1)) << threads;
    EXPECT_EQ(demo.wait(), 0);
}

TEST(SingleKeyE2e, EnterIsCapturedAndEndsTheDialog) {
    ChildProcess demo({SINGLE_KEY_DEMO, HALVRA_STAGE_PLUGIN});
    const std::string made = LineStartingWith(demo, "dialog ");
    ASSERT_FALSE(made.empty());
    const unsigned long window = std::stoul(made.substr(7));
    ASSERT_TRUE(WaitForGeometry(window, kCentred));
    // A click on the background gives the dialog the keyboard, as the user's would.
    Xdotool("mousemove " + std::to_string(kCentred.x + 10) + " " +
            std::to_string(kCentred.y + 130) + " sleep 0.2 click 1");
    // Ctrl reaches the dialog only through the hook; Enter through the hook and the window,
    // in either order.
    Xdotool("keydown ctrl");
    ASSERT_TRUE(demo.wait_for_line("text Left Ctrl"));
    Xdotool("key Return keyup ctrl");
    EXPECT_TRUE(demo.wait_for_line("result 1"));
    EXPECT_EQ(LineStartingWith(demo, "events"), "events 8005E0 800528 000528 0005E0");
    EXPECT_EQ(demo.wait(), 0);
}

} // namespace
