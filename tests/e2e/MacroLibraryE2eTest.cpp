/*
 * Two end-to-end tests run the macro library demo inside an XDG sandbox and drive it the way a
 * user would, with xdotool clicks and typing on the panel and the macro editor. The demo's printed
 * "macros <group> <names...>" lines confirm each step before the next one starts. Each test then
 * reads the macro file that was saved and checks its six events. The first test checks key codes,
 * press order and recorded pauses; the second checks that an absolute movement records the clicked
 * screen point.
 */
#include "ChildProcess.h"
#include "DialogDemoProbe.h"
#include "ScreenCapture.h"
#include "ShapeProbe.h"
#include "WindowSearch.h"
#include "platform/base/Path.h"
#include "settings/MacroEvents.h"
#include "settings/MacroFile.h"
#include "settings/UserFolder.h"
#include "tests/support/XdgSandbox.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace {

using namespace dialog_demo;

// Polls FindWindow every 20 ms until a window with the title appears or 5 seconds pass; it returns
// 0 on timeout, which callers reject with ASSERT_NE.
unsigned long WaitForWindow(const std::string& title) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
        if (const unsigned long window = FindWindow(title); window != 0) {
            return window;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return 0;
}

// The folder is created on every call so that save_area always has a directory to write into.
std::string ScreenshotPath(const std::string& name) {
    std::filesystem::create_directories(HALVRA_SCREENSHOT_OUT);
    return std::string(HALVRA_SCREENSHOT_OUT) + "/" + name + ".png";
}

// The panel lies at (500, 300) with the library at (0, 48) inside it.
constexpr int kLibraryX = 500;
// The panel's top of 300 plus the library's 48 inside it gives 348; kLibraryX needs no such offset
// because the library sits at x 0.
constexpr int kLibraryY = 348;

// Opens the macro editor with the library's new-macro button and types the name; `box` is where
// the editor shows.
void OpenNewMacro(const std::string& name, shapeprobe::Box& box) {
    ClickAt(kLibraryX + 54, kLibraryY + 329);
    const unsigned long editor = WaitForWindow("OstrelMacro");
    // A fatal assertion here only leaves this helper, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    ASSERT_NE(editor, 0u);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    box = shapeprobe::geometry(editor);
    ClickAt(box.x + 190, box.y + 64);
    Xdotool("type --delay 30 " + name);
}

TEST(MacroLibraryE2e, ARecordingOfTypedKeysAndAClickIsSavedWithItsPauses) {
    XdgSandbox sandbox;
    ChildProcess demo({MACRO_LIBRARY_DEMO, HALVRA_STAGE_PLUGIN});
    // The demo prints "library <window>" once the panel exists and then its first listing, and
    // both must come before any click is sent.
    ASSERT_FALSE(LineStartingWith(demo, "library ").empty());
    ASSERT_TRUE(demo.wait_for_line("macros "));

    // A new group through the group name dialog.
    ClickAt(kLibraryX + 256, kLibraryY + 24);
    const unsigned long group_dialog = WaitForWindow("Group");
    ASSERT_NE(group_dialog, 0u);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Xdotool("type --delay 30 Greetings");
    Xdotool("key Return");
    // The demo prints a fresh listing after each command message, so this line shows the dialog's
    // Return created the group.
    ASSERT_TRUE(demo.wait_for_line("macros Greetings"));

    // A new macro: name it, record "hi" and a click, stop and save.
    shapeprobe::Box box{};
    ASSERT_NO_FATAL_FAILURE(OpenNewMacro("Hello", box));
    // The same button at (90, 442) starts the recording, and clicking it again below stops it.
    ClickAt(box.x + 90, box.y + 442);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // Typed and clicked with pauses of 150 ms between every press and release.
    Xdotool("keydown h sleep 0.15 keyup h sleep 0.15 keydown i sleep 0.15 keyup i");
    // The click lands at (1200, 1000), away from the editor's controls.
    Xdotool("mousemove 1200 1000 sleep 0.15 mousedown 1 sleep 0.15 mouseup 1");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ClickAt(box.x + 90, box.y + 442);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(screencapture::save_area(box.x, box.y, box.width, box.height,
                                         ScreenshotPath("e2e_macro_editor")));
    ClickAt(box.x + 575, box.y + 443);
    ASSERT_TRUE(demo.wait_for_line("macros Greetings Hello"));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_TRUE(screencapture::save_area(kLibraryX, kLibraryY, 300, 400,
                                         ScreenshotPath("e2e_macro_library")));

    const auto path = settings::MacroFilePath(u"Greetings", u"Hello");
    ASSERT_TRUE(path);
    MacroRecord record{};
    ASSERT_EQ(settings::ReadMacroFile(*path, record), 6);
    // The codes are the h press and release, the i press and release, then the left button press
    // and release; even slots are the presses.
    const uint8_t codes[] = {0x0B, 0x0B, 0x0C, 0x0C, settings::kMouseLeft, settings::kMouseLeft};
    for (int slot = 0; slot < 6; ++slot) {
        const MacroEvent& event = record.events[slot];
        EXPECT_EQ(event.b2, codes[slot]) << slot;
        EXPECT_EQ(settings::IsPress(event), slot % 2 == 0) << slot;
        // The first step has no pause; every later one carries the pause recorded before it.
        if (slot == 0) {
            EXPECT_EQ(settings::DelayMs(event), 0);
        } else {
            // The bounds of 100 to 1000 ms enclose the 150 ms xdotool sleeps and leave room for
            // scheduling delay.
            EXPECT_GE(settings::DelayMs(event), 100) << slot;
            EXPECT_LE(settings::DelayMs(event), 1000) << slot;
        }
    }
    EXPECT_EQ(record.repeat, 1);
}

// In the absolute mouse mode a click anywhere on the screen is recorded with a move to its point.
TEST(MacroLibraryE2e, AnAbsoluteClickOutsideTheSuiteRecordsItsScreenPoint) {
    XdgSandbox sandbox;
    // An existing Aims folder makes the demo list that group at start, so this test needs no group
    // dialog.
    std::filesystem::create_directories(sandbox.config_home() /
                                        "Halvra Customize Software/Macros/Aims");
    ChildProcess demo({MACRO_LIBRARY_DEMO, HALVRA_STAGE_PLUGIN});
    ASSERT_FALSE(LineStartingWith(demo, "library ").empty());
    ASSERT_TRUE(demo.wait_for_line("macros Aims"));
    shapeprobe::Box box{};
    ASSERT_NO_FATAL_FAILURE(OpenNewMacro("Corner", box));
    ClickAt(box.x + 159, box.y + 260); // absolute movements
    ClickAt(box.x + 90, box.y + 442);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Xdotool("mousemove 1200 1000 sleep 0.3 mousedown 1 sleep 0.15 mouseup 1");
    ClickAt(box.x + 90, box.y + 442);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ClickAt(box.x + 575, box.y + 443);
    ASSERT_TRUE(demo.wait_for_line("macros Aims Corner"));

    const auto path = settings::MacroFilePath(u"Aims", u"Corner");
    ASSERT_TRUE(path);
    MacroRecord record{};
    ASSERT_EQ(settings::ReadMacroFile(*path, record), 6);
    // The click's press and release sit at slots 4 and 5, after the movement events that
    // ReadMovementGroup reads.
    const auto group = settings::ReadMovementGroup({record.events, 6});
    EXPECT_TRUE(group.absolute);
    // The recorded point equals the xdotool mousemove target of (1200, 1000).
    EXPECT_EQ(group.x, 1200);
    EXPECT_EQ(group.y, 1000);
    EXPECT_EQ(record.events[4].b2, settings::kMouseLeft);
    EXPECT_TRUE(settings::IsPress(record.events[4]));
    EXPECT_EQ(record.events[5].b2, settings::kMouseLeft);
}

} // namespace
