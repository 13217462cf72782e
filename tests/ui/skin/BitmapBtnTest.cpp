#include "ui/skin/BitmapBtn.h"

#include "GeneratedSkins.h"
#include "ParentWindow.h"
#include "platform/base/Clock.h"
#include "platform/display/HeadlessDisplay.h"
#include "platform/gfx/PictureLoading.h"
#include "platform/window/Input.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/MessageNumbers.h"
#include "platform/window/Params.h"
#include "suite/Messages.h"
#include "tests/support/ScopedClock.h"
#include "ui/skin/SetUpSkinButton.h"
#include "ui/skin/SkinContext.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using platform::Bitmap;
using platform::Point;
using platform::Rect;
using platform::rgb;
namespace msg = platform::msg;

// Four dialog-sized pictures of one colour each, so a face tells its state.
struct Pictures {
    Bitmap normal{300, 100, rgb(10, 10, 10)};
    Bitmap over{300, 100, rgb(20, 20, 20)};
    Bitmap down{300, 100, rgb(30, 30, 30)};
    Bitmap disabled{300, 100, rgb(40, 40, 40)};
    SkinSet skins() const { return {&normal, &over, &down, &disabled}; }
};

// A parent at (100, 100) with one button at (10, 10, 60 x 30) and room around it.
struct ButtonBoard {
    platform::HeadlessDisplay display;
    Pictures pictures;
    ParentWindow parent;
    CBitmapBtn button;

    explicit ButtonBoard(bool toggle = false) {
        parent.set_module(&GeneratedSkins::get().plugin_module);
        parent.make_active(Rect::from_xywh(100, 100, 300, 100));
        button.Create(parent, Rect::from_xywh(10, 10, 60, 30), 7);
        button.SetFaces(CutFaces(pictures.skins(), button.rect()));
        button.SetToggle(toggle);
    }
    platform::Color shown() const { return button.Render().color_at(1, 1); }
    uint64_t handle() const { return button.handle().value; }
};

TEST(BitmapBtn, HoverCapturesAndLeavingReleases) {
    ButtonBoard board;
    board.display.move_mouse({120, 120});
    EXPECT_TRUE(board.button.IsHover());
    EXPECT_EQ(platform::input::capture(), &board.button);
    EXPECT_EQ(board.shown(), rgb(20, 20, 20));
    // Moves go on to the parent in screen coordinates.
    ASSERT_FALSE(board.parent.of(msg::mouse_move).empty());
    EXPECT_EQ(board.parent.of(msg::mouse_move).back().lparam, platform::pack_point({120, 120}));

    board.display.move_mouse({250, 150});
    EXPECT_FALSE(board.button.IsHover());
    EXPECT_EQ(platform::input::capture(), nullptr);
    EXPECT_EQ(board.shown(), rgb(10, 10, 10));
}

TEST(BitmapBtn, NotifiesClicksTogglesAndRightPresses) {
    ButtonBoard board;
    board.display.click({120, 120});
    board.display.click({120, 120}, platform::HeadlessDisplay::Button::right);
    // A press released outside the button is no click.
    board.display.drag({120, 120}, {300, 180});
    const auto commands = board.parent.of(msg::command);
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0], (ParentWindow::Got{msg::command, platform::pack_wparam(7, 0),
                                              static_cast<platform::LParam>(board.handle())}));
    EXPECT_EQ(commands[1].wparam, platform::pack_wparam(7, 0xFF));

    ButtonBoard toggle(true);
    toggle.display.click({120, 120});
    EXPECT_TRUE(toggle.button.GetCheck());
    EXPECT_EQ(toggle.parent.of(msg::command).at(0).wparam, kToggleNotifyCode);
    toggle.display.click({120, 120});
    EXPECT_FALSE(toggle.button.GetCheck());
    EXPECT_EQ(toggle.parent.of(msg::command).size(), 2u);
}

TEST(BitmapBtn, ToggleShowsOnlyItsCheckedState) {
    ButtonBoard board(true);
    board.display.press({120, 120});
    EXPECT_TRUE(board.button.IsPressed());
    EXPECT_EQ(board.shown(), rgb(10, 10, 10)); // unchecked: normal face even while pressed
    board.display.release({120, 120});
    EXPECT_EQ(board.shown(), rgb(30, 30, 30)); // checked: down face
    board.button.enable(false);
    EXPECT_EQ(board.shown(), rgb(40, 40, 40));
}

TEST(BitmapBtn, KeysAreIgnoredAndStringsFontApplies) {
    ButtonBoard board;
    // The generated strings file names the face and size of every caption.
    EXPECT_EQ(board.button.Caption().font.face, u"DejaVu Sans");
    EXPECT_EQ(board.button.Caption().font.height, 15);
    platform::input::set_focus(&board.button);
    board.display.press_key(0x20);
    EXPECT_TRUE(board.parent.of(msg::command).empty());
}

// A row of two drop targets (ranges 1..4 and 5..9) and a source button carrying an identifier.
struct DragBoard : ButtonBoard {
    CBitmapBtn low;
    CBitmapBtn high;
    DragBoard(int32_t carried) {
        button.SetDragSource(carried, u"");
        low.Create(parent, Rect::from_xywh(100, 10, 40, 30), 8);
        low.SetDragIdentifier(0);
        low.SetDropRange(1, 4);
        high.Create(parent, Rect::from_xywh(200, 10, 40, 30), 9);
        high.SetDragIdentifier(32);
        high.SetDropRange(5, 9);
    }
};

TEST(BitmapBtn, DropsInsideTheRangeOnlyAreTaken) {
    // 5 on the target taking 1..4: refused, nothing notified, the source learns of no drop.
    DragBoard wrong(5);
    wrong.display.drag({120, 120}, {220, 120});
    EXPECT_TRUE(wrong.parent.of(suite::WM_FUNC_DRAG_OVER).empty());
    EXPECT_TRUE(wrong.parent.of(suite::WM_FUNC_DROP).empty());
    EXPECT_EQ(wrong.parent.of(suite::WM_FUNC_DRAG_FINISHED),
              (std::vector<ParentWindow::Got>{{suite::WM_FUNC_DRAG_FINISHED, 0, 0}}));
    EXPECT_FALSE(wrong.button.IsPressed());
    EXPECT_TRUE(wrong.parent.of(msg::command).empty());

    // 5 on the target taking 5..9: over, dropped, and the source reports the finished drag.
    DragBoard taken(5);
    taken.display.drag({120, 120}, {320, 120});
    const auto over = taken.parent.of(suite::WM_FUNC_DRAG_OVER);
    ASSERT_FALSE(over.empty());
    EXPECT_EQ(over.front(),
              (ParentWindow::Got{suite::WM_FUNC_DRAG_OVER, platform::WParam{5} << 16, 32}));
    EXPECT_EQ(taken.parent.of(suite::WM_FUNC_DROP),
              (std::vector<ParentWindow::Got>{{suite::WM_FUNC_DROP, 5, 32}}));
    EXPECT_EQ(taken.parent.of(suite::WM_FUNC_DRAG_FINISHED).at(0).lparam,
              static_cast<platform::LParam>(taken.handle()));
    EXPECT_FALSE(taken.button.IsHover());
    // The release the drag took comes as a click after the finished message, so the parent can
    // tell it from a real click.
    const auto& got = taken.parent.got;
    const auto finished = std::find_if(got.begin(), got.end(), [](const ParentWindow::Got& g) {
        return g.message == suite::WM_FUNC_DRAG_FINISHED;
    });
    const auto click = std::find_if(got.begin(), got.end(), [](const ParentWindow::Got& g) {
        return g.message == msg::command;
    });
    ASSERT_NE(click, got.end());
    EXPECT_LT(finished, click);

    // Passing over the target and leaving it notifies the leave with 1.
    DragBoard passing(6);
    passing.display.drag({120, 120}, {390, 120}, 4);
    const auto passed = passing.parent.of(suite::WM_FUNC_DRAG_OVER);
    ASSERT_GE(passed.size(), 2u);
    EXPECT_EQ(passed.back(), (ParentWindow::Got{suite::WM_FUNC_DRAG_OVER, 1, 32}));
    EXPECT_TRUE(passing.parent.of(suite::WM_FUNC_DROP).empty());
}

} // namespace

namespace {

TEST(BitmapBtn, ShowsItsLayoutTipWhenThePointerRests) {
    platform::ManualClock clock;
    ScopedClock clock_guard(clock);
    {
        ButtonBoard board;
        ParentWindow& parent = board.parent;
        CXmlDocument layouts;
        layouts.SetText(u"<b><DLG><BUTTON_TIP>x,150,10,60,30,Apply the settings,</BUTTON_TIP>"
                        u"</DLG></b>");
        layouts.ParseText();
        CBitmapBtn tipped;
        const SkinSet skins{.layout = &layouts};
        ASSERT_TRUE(SetUpSkinButton(tipped, u"DLG", u"BUTTON_TIP", parent, false, kAlignCenter, 0,
                                    -1, skins));
        EXPECT_EQ(tipped.rect(), Rect::from_xywh(150, 10, 60, 30));
        board.display.move_mouse({260, 120});
        ASSERT_NE(tipped.ToolTip(), nullptr);
        EXPECT_FALSE(tipped.ToolTip()->showing());
        clock.advance(platform::ToolTip::kShowDelayMs);
        platform::pump_messages();
        EXPECT_TRUE(tipped.ToolTip()->showing());
        EXPECT_EQ(tipped.ToolTip()->shown_text(), u"Apply the settings");
        // The plain button has no tip and makes no tool tip.
        board.display.move_mouse({120, 120});
        EXPECT_EQ(board.button.ToolTip(), nullptr);
    }
}

} // namespace
