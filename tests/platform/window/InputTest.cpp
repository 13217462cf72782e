#include "platform/window/Input.h"

#include "ColorWindow.h"
#include "platform/display/HeadlessDisplay.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/Params.h"
#include "platform/window/VirtualKeys.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

constexpr Color kGrey = rgb(128, 128, 128);

// A 100 x 100 top-level window at (200, 100) with a ring-shaped child, a plain child beneath
// it, a disabled child and a hidden child.
struct Board {
    HeadlessDisplay display;
    ColorWindow top{kGrey};
    ColorWindow under{kGrey, true};
    ColorWindow ring{kGrey};
    ColorWindow disabled{kGrey};
    ColorWindow hidden{kGrey};

    Board() {
        top.make(nullptr, Rect::from_xywh(200, 100, 100, 100));
        under.make(&top, Rect::from_xywh(0, 0, 40, 40));
        ring.make(&top, Rect::from_xywh(0, 0, 30, 30));
        const Rect rects[] = {{0, 0, 30, 10}, {0, 10, 10, 20}, {20, 10, 30, 20}, {0, 20, 30, 30}};
        ring.set_region(Region::from_rects(rects));
        disabled.make(&top, Rect::from_xywh(50, 0, 20, 20));
        disabled.enable(false);
        hidden.make(&top, Rect::from_xywh(50, 50, 20, 20));
        hidden.show(false);
    }
};

} // namespace

TEST(HitTesting, RegionsDisabledAndHiddenWindows) {
    Board board;
    struct Case {
        Point screen;
        Window* expected;
    };
    const Case cases[] = {
        {{205, 105}, &board.ring},  // on the ring
        {{215, 115}, &board.under}, // in the ring's hole: the window beneath
        {{235, 105}, &board.under}, // beside the ring, still on the window beneath
        {{255, 105}, &board.top},   // a disabled child takes the point for its parent
        {{255, 155}, &board.top},   // a hidden child is not there
        {{150, 150}, nullptr},      // outside every window
    };
    for (const Case& c : cases) {
        EXPECT_EQ(input::window_at(c.screen), c.expected) << c.screen.x << "," << c.screen.y;
    }
}

TEST(MouseInput, ClicksArriveInTheWindowsOwnCoordinates) {
    Board board;
    board.display.click({215, 115});
    board.display.click({205, 102});
    EXPECT_EQ(board.under.got, (std::vector<ColorWindow::Got>{{msg::mouse_move, {15, 15}},
                                                              {msg::set_focus, {0, 0}},
                                                              {msg::left_button_down, {15, 15}},
                                                              {msg::left_button_up, {15, 15}},
                                                              {msg::mouse_leave, {0, 0}}}));
    EXPECT_EQ(board.ring.messages(),
              (std::vector<uint32_t>{msg::mouse_move, msg::left_button_down, msg::left_button_up}));
    EXPECT_EQ(board.ring.got.back().point, (Point{5, 2}));
}

// A display names the top-level window an event came to; one behind its modal dialog (disabled)
// takes no press, so that it never begins a move of itself.
TEST(MouseInput, ADisabledTopLevelWindowTakesNoPressFromItsDisplay) {
    Board board;
    board.top.enable(false);
    input::mouse_event(msg::left_button_down, {250, 150}, mouse_keys::left, 0, &board.top);
    input::mouse_event(msg::left_button_up, {250, 150}, 0, 0, &board.top);
    pump_messages();
    EXPECT_TRUE(board.top.messages().empty());
}

TEST(MouseInput, CaptureKeepsTheMouseOnTheWindowWhileDraggingOffIt) {
    Board board;
    board.display.press({205, 105});
    input::set_capture(&board.ring);
    board.display.move_mouse({290, 190});
    board.display.move_mouse({100, 50}); // outside every window
    board.display.release({100, 50});
    EXPECT_EQ(board.ring.got.back(), (ColorWindow::Got{msg::left_button_up, {-100, -50}}));
    // The window under the pointer only learnt that the pointer passed over it and left.
    EXPECT_EQ(board.top.messages(), (std::vector<uint32_t>{msg::mouse_leave}));
    input::release_capture();
    EXPECT_EQ(board.ring.messages().back(), msg::capture_changed);
    board.display.move_mouse({290, 190});
    EXPECT_EQ(board.top.messages().back(), msg::mouse_move);
}

TEST(MouseInput, SecondPressSoonAndNearIsADoubleClick) {
    Board board;
    board.display.click({205, 105});
    board.display.click({206, 106});
    board.display.click({206, 106});
    std::vector<uint32_t> presses;
    for (uint32_t message : board.ring.messages()) {
        if (message != msg::mouse_move && message != msg::left_button_up) {
            presses.push_back(message);
        }
    }
    EXPECT_EQ(presses, (std::vector<uint32_t>{msg::left_button_down, msg::left_button_double_click,
                                              msg::left_button_down}));
}

TEST(KeyboardInput, AClickFocusesAFocusableWindowAndKeysGoThere) {
    Board board;
    board.display.press_key(vk::key_a);
    EXPECT_TRUE(board.under.messages().empty());
    board.display.click({235, 105});
    EXPECT_EQ(input::focus(), &board.under);
    EXPECT_EQ(input::active_window(), &board.top);
    board.under.got.clear();
    board.under.keys.clear();
    board.display.press_key(vk::key_a);
    board.display.type(u"a");
    EXPECT_EQ(board.under.messages(),
              (std::vector<uint32_t>{msg::key_down, msg::key_up, msg::character}));
    EXPECT_EQ(board.under.keys, (std::vector<WParam>{vk::key_a, vk::key_a, u'a'}));
    // Hiding the focused window ends its focus: keys go to the active window.
    board.under.show(false);
    board.display.press_key(vk::key_a);
    EXPECT_EQ(board.top.messages(), (std::vector<uint32_t>{msg::key_down, msg::key_up}));
}

TEST(CaptionDrag, AWindowPressedOnItsSurfaceFollowsThePointer) {
    Board board;
    board.display.press({250, 150});
    board.top.send(msg::non_client_left_button_down, 2, pack_point({250, 150}));
    board.display.move_mouse({260, 155});
    board.display.move_mouse({270, 170});
    board.display.release({270, 170});
    EXPECT_EQ(board.top.rect(), Rect::from_xywh(220, 120, 100, 100));
    board.display.move_mouse({280, 170});
    EXPECT_EQ(board.top.rect(), Rect::from_xywh(220, 120, 100, 100));
}
