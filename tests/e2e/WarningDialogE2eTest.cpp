#include "ChildProcess.h"
#include "ShapeProbe.h"

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace {

template <typename Condition>
bool wait_until(Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

void xdotool(const std::string& arguments) {
    ASSERT_EQ(std::system(("xdotool " + arguments).c_str()), 0) << arguments;
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
}

// The demo program with a dialog of the type, and the dialog's X11 window.
struct Demo {
    ChildProcess child;
    unsigned long window = 0;

    explicit Demo(int type)
        : child({WARNING_DIALOG_DEMO, HALVRA_STAGE_PLUGIN, std::to_string(type)}) {
        const auto line = child.read_line();
        if (line && line->rfind("dialog ", 0) == 0) {
            window = std::stoul(line->substr(7));
        }
    }
};

// The owner lies at (200, 150) and is 600 x 400; the dialog is 380 x 180.
constexpr shapeprobe::Box kCentred{200 + (600 - 380) / 2, 150 + (400 - 180) / 2, 380, 180};

TEST(WarningDialogE2e, CentredOverItsOwnerMovedByItsSurfaceAndEndedByEnter) {
    Demo demo(9);
    ASSERT_NE(demo.window, 0u);
    ASSERT_TRUE(wait_until([&] { return shapeprobe::geometry(demo.window) == kCentred; }))
        << shapeprobe::geometry(demo.window).x << "," << shapeprobe::geometry(demo.window).y;

    // A press on the message (the dialog's own surface) moves the dialog with the pointer.
    const int x = kCentred.x + 30;
    const int y = kCentred.y + 100;
    xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y) + " mousedown 1");
    xdotool("mousemove " + std::to_string(x + 20) + " " + std::to_string(y + 20));
    xdotool("mousemove " + std::to_string(x + 40) + " " + std::to_string(y + 30) + " mouseup 1");
    const shapeprobe::Box moved{kCentred.x + 40, kCentred.y + 30, 380, 180};
    EXPECT_TRUE(wait_until([&] { return shapeprobe::geometry(demo.window) == moved; }))
        << shapeprobe::geometry(demo.window).x << "," << shapeprobe::geometry(demo.window).y;

    xdotool("key Return");
    EXPECT_TRUE(demo.child.wait_for_line("result 1"));
    EXPECT_EQ(demo.child.wait(), 0);
}

TEST(WarningDialogE2e, EscapeAnswersTwo) {
    Demo demo(7);
    ASSERT_NE(demo.window, 0u);
    ASSERT_TRUE(wait_until([&] { return shapeprobe::geometry(demo.window) == kCentred; }));
    // A click on the surface makes sure the dialog has the keyboard.
    xdotool("mousemove " + std::to_string(kCentred.x + 30) + " " +
            std::to_string(kCentred.y + 100) + " sleep 0.2 click 1");
    xdotool("key Escape");
    EXPECT_TRUE(demo.child.wait_for_line("result 2"));
    EXPECT_EQ(demo.child.wait(), 0);
}

} // namespace
