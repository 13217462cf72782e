/*
 * Checks the X11 display backend from the inside, using one real dialog at 100,100 sized 200 by
 * 150 with two buttons. xdotool plays the user, and the shape probe reads back the window's X11
 * geometry, shape and pixels. Tests pump the message loop until the probe sees the expected state.
 * Dialog turns a left press on its surface into a non-client press at the screen point, which is
 * what starts the drag tested at the end. Dialog also records the command id of each button click.
 */
#include "PumpUntil.h"
#include "ShapeProbe.h"
#include "X11Probe.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/X11Desktop.h"
#include "platform/display/X11Display.h"
#include "platform/gfx/Canvas.h"
#include "platform/window/Button.h"
#include "platform/window/ControlLook.h"
#include "platform/window/EditField.h"
#include "platform/window/Label.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/MessageNumbers.h"
#include "platform/window/Params.h"

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <thread>

using namespace platform;

namespace {

// Runs xdotool with the arguments and gives this program a moment to handle what it caused.
void xdotool(const std::string& arguments) {
    ASSERT_EQ(std::system(("xdotool " + arguments).c_str()), 0) << arguments;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(150);
    // The condition is time alone, so the loop pumps for 150 ms and handles the events xdotool
    // caused before the test checks them.
    pump_until([&] { return std::chrono::steady_clock::now() > until; });
}

// A dialog dragged by its surface that keeps the clicks of its buttons.
class Dialog : public Window {
public:
    LResult window_proc(uint32_t message, WParam wparam, LParam lparam) override {
        if (message == msg::command) {
            clicked.push_back(low_word(wparam));
        } else if (message == msg::left_button_down) {
            const Point screen = screen_rect().top_left() + point_of(lparam);
            // Converts the client point to screen coordinates and posts it as a non-client press,
            // so a press anywhere on the surface moves the window.
            post(msg::non_client_left_button_down, 2, pack_point(screen));
        }
        return Window::window_proc(message, wparam, lparam);
    }
    void paint(Canvas& canvas) override { canvas.fill(client_rect(), rgb(40, 60, 90)); }
    std::vector<int> clicked;
};

class DisplayE2e : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(desktop::use_x11()) << "needs an X11 display";
        ASSERT_TRUE(use_x11_display());
        dialog.create(nullptr, u"E2E display", Rect::from_xywh(100, 100, 200, 150), true);
        first.make(&dialog, 1, u"One", Rect::from_xywh(20, 20, 60, 30));
        second.make(&dialog, 2, u"Two", Rect::from_xywh(100, 20, 60, 30));
        native =
            dynamic_cast<desktop::X11Desktop&>(desktop::backend()).native_window(dialog.handle());
        ASSERT_NE(native, 0u);
        // Waits until the X server reports the 200 px width, so the probes below never read a
        // window that is not yet configured.
        ASSERT_TRUE(pump_until([&] { return shapeprobe::geometry(native).width == 200; }));
    }
    void TearDown() override {
        dialog.destroy();
        close_x11_display();
        desktop::set_backend(nullptr);
    }

    Dialog dialog;
    Button first, second;
    unsigned long native = 0;
};

} // namespace

TEST_F(DisplayE2e, TheX11ShapeOfAWindowEqualsItsRegion) {
    const Rect rects[] = {
        {0, 0, 200, 10}, {0, 10, 10, 140}, {190, 10, 200, 140}, {0, 140, 200, 150}};
    dialog.set_region(Region::from_rects(rects));
    std::vector<shapeprobe::Box> expected;
    // The expected boxes come from the region the window kept, converted from edges to x, y, width
    // and height; for example {190,10,200,140} becomes {190,10,10,130}.
    for (const Rect& rect : dialog.region()->rects()) {
        expected.push_back({rect.left, rect.top, rect.width(), rect.height()});
    }
    EXPECT_TRUE(pump_until([&] { return shapeprobe::bounding_shape(native) == expected; }));
    // Removing the region must restore the plain rectangle of the whole window.
    dialog.set_region(std::nullopt);
    const std::vector<shapeprobe::Box> whole{{0, 0, 200, 150}};
    EXPECT_TRUE(pump_until([&] { return shapeprobe::bounding_shape(native) == whole; }));
}

TEST_F(DisplayE2e, TheWindowShowsItsFrameAndRepaintsWhatChanged) {
    // 0x283C5A is rgb(40, 60, 90), the colour that Dialog::paint fills.
    EXPECT_TRUE(pump_until([&] { return shapeprobe::pixel(native, 5, 5) == 0x283C5A; }));
    Label patch;
    patch.make(&dialog, u"", Rect::from_xywh(0, 0, 10, 10));
    patch.set_fill(rgb(255, 128, 0));
    EXPECT_TRUE(pump_until([&] { return shapeprobe::pixel(native, 5, 5) == 0xFF8000; }));
    // The point at 15,5 lies outside the 10 px patch, so it keeps the dialog's colour: only the
    // area that changed was repainted.
    EXPECT_EQ(shapeprobe::pixel(native, 15, 5), 0x283C5Au);
}

TEST_F(DisplayE2e, TheColourKeyOfALayeredWindowIsNotShown) {
    Label key_strip;
    key_strip.make(&dialog, u"", Rect::from_xywh(0, 0, 50, 150));
    key_strip.set_fill(rgb(255, 0, 255));
    dialog.set_color_key(rgb(255, 0, 255));
    const std::vector<shapeprobe::Box> expected{{50, 0, 150, 150}};
    // The magenta strip covers x 0 to 50, so after it is keyed out the shape keeps only the
    // remaining 150 px to the right.
    EXPECT_TRUE(pump_until([&] { return shapeprobe::bounding_shape(native) == expected; }));
}

TEST_F(DisplayE2e, XdotoolClicksReachTheRightButton) {
    // With the dialog at 100,100, "Two" covers screen x 200 to 260 and y 120 to 150.
    xdotool("mousemove 230 135 click 1"); // on "Two"
    ASSERT_TRUE(pump_until([&] { return !dialog.clicked.empty(); }));
    EXPECT_EQ(dialog.clicked, std::vector<int>{2});
    // Pressed on "One", dragged off it and released: no click.
    xdotool("mousemove 140 135 mousedown 1 mousemove 150 200 mouseup 1");
    xdotool("mousemove 130 135 click 1");
    ASSERT_TRUE(pump_until([&] { return dialog.clicked.size() == 2; }));
    EXPECT_EQ(dialog.clicked, (std::vector<int>{2, 1}));
}

TEST_F(DisplayE2e, KeysTypedWithXdotoolReachTheFocusedEditField) {
    EditField edit;
    edit.make(&dialog, 3, Rect::from_xywh(20, 80, 160, 24));
    // The point 150,190 lies inside the edit field (screen x 120 to 280, y 180 to 204), and
    // clicking there gives the field the focus.
    xdotool("mousemove 150 190 click 1");
    xdotool("type 'ab1'");
    xdotool("key BackSpace");
    // Typing "ab1" and then one BackSpace leaves "ab".
    EXPECT_TRUE(pump_until([&] { return edit.text() == u"ab"; }));
}

TEST_F(DisplayE2e, AWindowDraggedByItsSurfaceMoves) {
    xdotool("mousemove 250 220 mousedown 1");
    xdotool("mousemove 300 260");
    xdotool("mousemove 330 280 mouseup 1");
    EXPECT_TRUE(pump_until([&] {
        // The pointer travelled from 250,220 to 330,280, a change of 80,60, so the dialog moves
        // from 100,100 to 180,160.
        return dialog.rect().top_left() == Point{180, 160};
    })) << dialog.rect().left
        << "," << dialog.rect().top;
    EXPECT_EQ(shapeprobe::geometry(native), (shapeprobe::Box{180, 160, 200, 150}));
}

// Without a window manager the display moves the window itself, and only while the button that
// began the move is held by the window's own user: the move ends when the focus goes elsewhere.
TEST_F(DisplayE2e, AMoveEndsWhenTheFocusGoesToAnotherWindow) {
    Window other;
    other.create(nullptr, u"E2E other", Rect::from_xywh(600, 100, 100, 100), true);
    const unsigned long other_native =
        dynamic_cast<desktop::X11Desktop&>(desktop::backend()).native_window(other.handle());
    xdotool("mousemove 250 220 mousedown 1");
    xdotool("mousemove 270 240");
    // A move of 20,20 so far brings the dialog to 120,120.
    ASSERT_TRUE(pump_until([&] { return dialog.rect().top_left() == Point{120, 120}; }));
    x11probe::give_focus(other_native);
    xdotool("mousemove 330 280");
    xdotool("mouseup 1 mousemove 360 300");
    // Once the focus has left, the later pointer motion no longer moves the dialog, so it stays at
    // 120,120.
    EXPECT_EQ(shapeprobe::geometry(native), (shapeprobe::Box{120, 120, 200, 150}));
    other.destroy();
}
