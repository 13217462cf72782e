#include "ChildProcess.h"
#include "ShapeProbe.h"

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace {

void xdotool(const std::string& arguments) {
    ASSERT_EQ(std::system(("xdotool " + arguments).c_str()), 0) << arguments;
}

// The owner lies at (200, 150) and is 600 x 400; the dialog is 400 x 196 with OK at
// (296, 144, 84 x 30).
constexpr shapeprobe::Box kCentred{200 + (600 - 400) / 2, 150 + (400 - 196) / 2, 400, 196};

bool WaitForGeometry(unsigned long window, const shapeprobe::Box& box) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (shapeprobe::geometry(window) != box) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// Reads lines until one starts with the prefix; answers it, or "" when none came.
std::string LineStartingWith(ChildProcess& child, const std::string& prefix) {
    while (const auto line = child.read_line()) {
        if (line->rfind(prefix, 0) == 0) {
            return *line;
        }
    }
    return "";
}

TEST(SingleKeyE2e, KeysPressedAnywhereAreCapturedThroughTheHookAndOkHandsBackTheirEvents) {
    ChildProcess demo({SINGLE_KEY_DEMO, HALVRA_STAGE_PLUGIN});
    const std::string made = LineStartingWith(demo, "dialog ");
    ASSERT_FALSE(made.empty());
    const unsigned long window = std::stoul(made.substr(7));
    ASSERT_TRUE(WaitForGeometry(window, kCentred));

    // The pointer rests outside the dialog: the hook sees keys wherever the focus is.
    xdotool("mousemove 20 20 keydown shift keydown ctrl key a keyup ctrl keyup shift");
    EXPECT_TRUE(demo.wait_for_line("text Left Shift + Left Ctrl + A"));

    xdotool("mousemove " + std::to_string(kCentred.x + 296 + 42) + " " +
            std::to_string(kCentred.y + 144 + 15) + " click 1");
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
    xdotool("mousemove " + std::to_string(kCentred.x + 10) + " " +
            std::to_string(kCentred.y + 130) + " click 1");
    // Ctrl reaches the dialog only through the hook; Enter through the hook and the window,
    // in either order.
    xdotool("keydown ctrl");
    ASSERT_TRUE(demo.wait_for_line("text Left Ctrl"));
    xdotool("key Return keyup ctrl");
    EXPECT_TRUE(demo.wait_for_line("result 1"));
    EXPECT_EQ(LineStartingWith(demo, "events"), "events 8005E0 800528 000528 0005E0");
    EXPECT_EQ(demo.wait(), 0);
}

} // namespace
