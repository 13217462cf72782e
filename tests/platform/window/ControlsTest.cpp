/*
 * Drives the standard controls through a headless display by clicking, dragging and typing at
 * screen points, then checks what each control holds and what it reports to its parent. Each test
 * builds a Fixture, whose Parent dialog sits at the screen origin, so the points given to the
 * display land directly on the child rectangles given to make. The Parent turns command messages
 * into (id, code) pairs and scroll messages into (code, position) pairs, and the tests compare
 * those lists with expected sequences.
 */
#include "ColorWindow.h"
#include "platform/display/HeadlessDisplay.h"
#include "platform/window/Button.h"
#include "platform/window/ControlLook.h"
#include "platform/window/EditField.h"
#include "platform/window/ListBox.h"
#include "platform/window/ListView.h"
#include "platform/window/ScrollBar.h"
#include "platform/window/VirtualKeys.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// A dialog at (0, 0) that records the notifications of its controls as (id, code) and the
// scroll requests as (code, position).
class Parent : public ColorWindow {
public:
    using Pair = std::pair<int, int>;
    Parent() : ColorWindow(rgb(240, 240, 240)) { make(nullptr, Rect::from_xywh(0, 0, 300, 200)); }

    LResult window_proc(uint32_t message, WParam wparam, LParam lparam) override {
        if (message == msg::command) {
            // The control id comes from the low word of wparam and the notification code from the
            // high word.
            notes.push_back({low_word(wparam), static_cast<uint16_t>(high_word(wparam))});
        } else if (message == msg::vertical_scroll || message == msg::horizontal_scroll) {
            // For scroll messages the low word is the scroll code and the high word the position.
            scrolls.push_back({low_word(wparam), high_word(wparam)});
        }
        return ColorWindow::window_proc(message, wparam, lparam);
    }

    std::vector<Pair> notes;
    std::vector<Pair> scrolls;
};

// The display is declared first, so it is built before the dialog and destroyed after it.
struct Fixture {
    HeadlessDisplay display;
    Parent dialog;
};

} // namespace

TEST(Button, ClicksOnlyWhenReleasedOverIt) {
    Fixture f;
    Button button;
    button.make(&f.dialog, 7, u"OK", Rect::from_xywh(10, 10, 60, 20));
    // The button covers (10, 10) to (70, 30), so (20, 15) is inside it, and a full click there
    // sends one clicked notification with id 7.
    f.display.click({20, 15});
    EXPECT_EQ(f.dialog.notes, (std::vector<Parent::Pair>{{7, notify::clicked}}));

    // Held down and dragged off, the button keeps the mouse and shows itself released.
    f.display.press({20, 15});
    f.display.move_mouse({200, 150});
    EXPECT_FALSE(button.state().pressed);
    // While the button is held down, pressed follows the pointer: false outside the button, true
    // again once the pointer is back over it.
    f.display.move_mouse({30, 15});
    EXPECT_TRUE(button.state().pressed);
    f.display.move_mouse({200, 150});
    // The release happens outside the button, so no second click is sent.
    f.display.release({200, 150});
    EXPECT_EQ(f.dialog.notes.size(), 1u);

    // The space bar clicks the focused button.
    f.display.press_key(vk::space);
    // The space key clicks the button because the earlier presses left it focused.
    EXPECT_EQ(f.dialog.notes.size(), 2u);
}

TEST(EditField, LimitedTo20CharactersRefusesThe21st) {
    Fixture f;
    EditField edit;
    edit.make(&f.dialog, 3, Rect::from_xywh(10, 40, 120, 20));
    edit.set_max_length(20);
    f.display.click({20, 50});
    // Twenty-one letters meet a limit of 20, so a to t are kept, u is dropped, and the refusal is
    // reported as max_text.
    f.display.type(u"abcdefghijklmnopqrstu");
    EXPECT_EQ(edit.text(), u"abcdefghijklmnopqrst");
    EXPECT_EQ(f.dialog.notes.back(), (Parent::Pair{3, notify::max_text}));
    // Replacing a selection by one character still fits.
    f.display.key_down(vk::shift);
    // Shift with Left selects the last character, t, so the X typed next replaces it and the
    // length stays 20.
    f.display.press_key(vk::left);
    f.display.key_up(vk::shift);
    f.display.type(u"X");
    EXPECT_EQ(edit.text(), u"abcdefghijklmnopqrsX");
}

TEST(EditField, KeysMoveTheCaretAndEdit) {
    Fixture f;
    EditField edit;
    edit.make(&f.dialog, 3, Rect::from_xywh(10, 40, 120, 20));
    f.display.click({20, 50});
    struct Step {
        std::vector<uint32_t> keys;
        std::u16string typed;
        std::u16string expected;
    };
    // Each step presses its keys, types, then checks the text: Home and Del remove h before J is
    // typed; End and two backspaces take lo off Jello; Left puts the caret before l, so the hyphen
    // lands between e and l.
    const Step steps[] = {
        {{}, u"hello", u"hello"},
        {{vk::home, vk::del}, u"J", u"Jello"},
        {{vk::end, vk::back, vk::back}, u"", u"Jel"},
        {{vk::left}, u"-", u"Je-l"},
    };
    for (const Step& step : steps) {
        for (uint32_t key : step.keys) {
            f.display.press_key(key);
        }
        f.display.type(step.typed);
        EXPECT_EQ(edit.text(), step.expected);
    }
    f.display.key_down(vk::control);
    f.display.press_key(vk::key_a);
    f.display.key_up(vk::control);
    // Control with A selects the whole text.
    EXPECT_EQ(edit.selected_text(), u"Je-l");
}

TEST(EditField, DigitsOnlyRefusesOtherCharacters) {
    Fixture f;
    EditField edit;
    edit.make(&f.dialog, 3, Rect::from_xywh(10, 40, 120, 20));
    edit.set_digits_only(true);
    f.display.click({20, 50});
    f.display.type(u"1a2-3");
    // Only the digits of 1a2-3 are kept.
    EXPECT_EQ(edit.text(), u"123");
    // A replacement that holds a non-digit is refused as a whole call.
    EXPECT_FALSE(edit.replace_selection(u"4x"));
}

TEST(ListBox, ClicksAndKeysSelectEntriesAndTellTheParent) {
    Fixture f;
    ListBox list;
    list.make(&f.dialog, 4, Rect::from_xywh(10, 10, 100, 54)); // three rows of 18
    for (const char16_t* text : {u"a", u"b", u"c", u"d", u"e"}) {
        list.add_item(text);
    }
    // y = 30 is 20 pixels below the list's top at 10, which lies in the second 18-pixel row, index
    // 1.
    f.display.click({20, 30}); // second row
    EXPECT_EQ(list.selection(), 1);
    f.display.click({20, 30}); // the same entry again: a double click, no new selection
    EXPECT_EQ(f.dialog.notes, (std::vector<Parent::Pair>{{4, notify::selection_changed},
                                                         {4, notify::double_clicked}}));
    f.display.press_key(vk::end);
    EXPECT_EQ(list.selection(), 4);
    // End selects the last of five entries, index 4; with three rows visible, the top becomes 4 -
    // 3 + 1 = 2.
    EXPECT_EQ(list.top_index(), 2); // scrolled to show it
    list.remove_item(0);
    EXPECT_EQ(list.selection(), 3);
    // Removing entry 0 shifts everything down one: the selection becomes 3, and the first visible
    // row (client point 5, 5) now shows entry 1.
    EXPECT_EQ(list.item_at({5, 5}), 1);
}

TEST(ListView, CellsUnderThePointerFollowHorizontalScrolling) {
    Fixture f;
    ListView view;
    // The height is a 20-pixel header plus three 18-pixel rows; the two 80-pixel columns give 160
    // pixels of content in a view 100 wide.
    view.make(&f.dialog, 5, Rect::from_xywh(0, 0, 100, 20 + 3 * 18));
    view.add_column(u"Name", 80);
    view.add_column(u"Key", 80);
    for (int row = 0; row < 5; ++row) {
        view.set_cell(view.add_row(u"row"), 1, u"k");
    }
    // x = 90 lies past the first column's 80 pixels, so it is column 1; y = 25 is 5 pixels into
    // the first row below the header.
    EXPECT_EQ(view.cell_at({90, 25}), (ListView::Cell{0, 1}));
    EXPECT_EQ(view.cell_at({10, 5}), (ListView::Cell{-1, 0})); // header
    view.send(msg::horizontal_scroll, pack_wparam(scroll::page_down, 0));
    // A page step is clamped at 160 - 100 = 60.
    EXPECT_EQ(view.scroll_x(), 60); // no further than the columns reach
    EXPECT_EQ(view.cell_at({10, 25}), (ListView::Cell{0, 0}));
    // With the 60-pixel offset, x = 10 falls at content x 70 (column 0) and x = 30 at content x 90
    // (column 1).
    EXPECT_EQ(view.cell_at({30, 25}), (ListView::Cell{0, 1}));
    // y = 20 + 36 + 5 lies 5 pixels into the third row, index 2.
    f.display.click({30, 20 + 18 * 2 + 5});
    EXPECT_EQ(view.selected_row(), 2);
    EXPECT_EQ(f.dialog.notes, (std::vector<Parent::Pair>{{5, notify::selection_changed}}));
}

TEST(ScrollBar, ArrowsRepeatAndTheThumbReportsPositionsInRange) {
    Fixture f;
    ScrollBar bar(ScrollBar::Orientation::vertical);
    bar.make(&f.dialog, 9, Rect::from_xywh(280, 0, 16, 116)); // a track of 84 pixels
    // A range of 0 to 99 with a page of 10 means no reported position may exceed 99 - 10 + 1 = 90.
    bar.set_range(0, 99, 10);
    // y = 110 is near the bottom of the 116-pixel bar, on its lower arrow; a single click gives
    // one line_down, then end_scroll.
    f.display.click({288, 110});
    EXPECT_EQ(f.dialog.scrolls,
              (std::vector<Parent::Pair>{{scroll::line_down, 0}, {scroll::end_scroll, 0}}));
    f.dialog.scrolls.clear();
    // thumb() is in the bar's own coordinates, so it is shifted by the bar's left edge of 280 to
    // get dialog coordinates, which are also screen coordinates.
    const Rect thumb = bar.thumb().translated(280, 0);
    f.display.drag({288, thumb.top + 2}, {288, 400}, 2);
    ASSERT_GE(f.dialog.scrolls.size(), 3u);
    // Dragging far below the bar pins the thumb at its end, and the report before the last must
    // carry the maximum position.
    EXPECT_EQ(f.dialog.scrolls[f.dialog.scrolls.size() - 2],
              (Parent::Pair{scroll::thumb_position, bar.maximum_position()}));
    for (const auto& [code, position] : f.dialog.scrolls) {
        EXPECT_LE(position, 90);
    }
}
