/*
 * Drives the skinned controls through a headless display and checks two things: the messages a
 * recording ParentWindow keeps (read back with of()), and the pixels each control's Render()
 * gives. Each test builds a Board, or the ListBoard with three columns and two rows, and creates
 * the control on its parent. It then plays presses, moves, wheels, keys or timer messages and
 * compares what was reported. Pointer positions are in screen coordinates, so they add the
 * parent's origin of 100 to the control's own place.
 */
#include "platform/display/HeadlessDisplay.h"
#include "platform/gfx/Canvas.h"
#include "platform/window/Input.h"
#include "platform/window/ListView.h"
#include "platform/window/MessageNumbers.h"
#include "platform/window/Params.h"
#include "platform/window/VirtualKeys.h"
#include "tests/ui/skin/ParentWindow.h"
#include "ui/controls/BitmapBtnEx.h"
#include "ui/controls/BitmapListBtn.h"
#include "ui/controls/BitmapShineBtn.h"
#include "ui/controls/BtnMenu.h"
#include "ui/controls/ClrEdit.h"
#include "ui/controls/ListBoxEx.h"
#include "ui/controls/PngHSliderBar.h"
#include "ui/controls/SkinScrollWnd.h"
#include "ui/controls/XListCtrlEx.h"

#include <gtest/gtest.h>

namespace {

using platform::Bitmap;
using platform::Point;
using platform::Rect;
using platform::rgb;
namespace msg = platform::msg;

// A parent at (100, 100), 400 x 200, shown and active.
struct Board {
    // Declared before the parent, so the display exists before the parent window is made and is
    // destroyed after it.
    platform::HeadlessDisplay display;
    ParentWindow parent;
    Board() { parent.make_active(Rect::from_xywh(100, 100, 400, 200)); }
};

TEST(PngHSliderBar, DraggingReportsValuesInsideTheRangeOnly) {
    Board board;
    CPngHSliderBar slider;
    // Track at x 50..170 of the parent, thumb 20 wide, range 0..3.
    ASSERT_TRUE(slider.Create(board.parent, Rect::from_xywh(50, 20, 120, 20)));
    slider.SetThumbs(Bitmap(20, 20, rgb(200, 200, 200)));
    slider.SetRange(0, 3);
    EXPECT_EQ(slider.id(), CPngHSliderBar::kDefaultId);

    // Screen x 160 is parent x 60, ten pixels inside the track, so the press lands on the slider
    // and starts a drag.
    board.display.press({100 + 60, 130});
    // Screen x 500 is far past the track's right end at 270, so the value clamps to the maximum of
    // 3.
    board.display.move_mouse({100 + 400, 130}); // far beyond the right end
    EXPECT_EQ(slider.Value(), 3);
    board.display.move_mouse({100 - 300, 130}); // far beyond the left end
    EXPECT_EQ(slider.Value(), 0);
    board.display.release({100 - 300, 130});
    const auto reports = board.parent.of(CPngHSliderBar::kValueChanged);
    // The moves to 3 and to 0 and the release each send a report, so there are at least three. The
    // press may add more.
    ASSERT_GE(reports.size(), 3u);
    // Every report, whatever caused it, carries a value within 0..3 in wparam and the slider's id
    // in lparam.
    for (const auto& report : reports) {
        EXPECT_LE(report.wparam, 3u);
        EXPECT_EQ(report.lparam, CPngHSliderBar::kDefaultId);
    }
    EXPECT_EQ(reports[reports.size() - 2].wparam, 0u); // the change to 0 ...
    EXPECT_EQ(reports.back().wparam, 0u);              // ... and the release report
    // The release ends the drag and gives the pointer capture back.
    EXPECT_EQ(platform::input::capture(), nullptr);

    // Narrowing the range below the current value pulls the value down to the new maximum.
    slider.SetValue(2);
    slider.SetRange(0, 1);
    EXPECT_EQ(slider.Value(), 1);
}

TEST(ListBoxEx, RightClickSelectsAndReportsUnlessDataIsMinusOne) {
    Board board;
    ParentWindow notified;
    notified.make(Rect::from_xywh(0, 0, 10, 10));
    CListBoxEx list;
    ASSERT_TRUE(list.make(&board.parent, 5, Rect::from_xywh(0, 0, 200, 100)));
    list.add_item(u"first", 11);
    list.add_item(u"delay", -1);
    // x 110 is ten pixels into the list, and each y is five pixels into its row.
    const Point first{110, 100 + 5};
    const Point second{110, 100 + list.item_height() + 5};

    board.display.click(second, platform::HeadlessDisplay::Button::right);
    EXPECT_EQ(list.selection(), -1); // right-click selection starts switched off
    list.SetRightClickSelect(true);
    board.display.click(second, platform::HeadlessDisplay::Button::right);
    EXPECT_EQ(list.selection(), 1);
    // Without a notify window, the parent gets the report with the row index in wparam and 0 in
    // lparam, even for an item whose data is -1.
    EXPECT_EQ(board.parent.of(CListBoxEx::kRightSelected),
              (std::vector<ParentWindow::Got>{{CListBoxEx::kRightSelected, 1, 0}}));

    // Once a notify window is set, it gets the item's data in lparam. The right-click on the -1
    // item brings it no report, so only row 0 with data 11 arrives.
    list.SetNotifyWindow(&notified);
    board.display.click(second, platform::HeadlessDisplay::Button::right);
    board.display.click(first, platform::HeadlessDisplay::Button::right);
    EXPECT_EQ(list.selection(), 0);
    EXPECT_EQ(notified.of(CListBoxEx::kRightSelected),
              (std::vector<ParentWindow::Got>{{CListBoxEx::kRightSelected, 0, 11}}));
}

TEST(ListBoxEx, HighlightPressReleaseAndInPlaceEditing) {
    Board board;
    CListBoxEx list;
    list.make(&board.parent, 5, Rect::from_xywh(0, 0, 200, 100));
    list.add_item(u"a");
    list.add_item(u"b");
    const Point second{110, 100 + list.item_height() + 5};
    // Hovering alone, with no click, moves the highlight to row 1.
    board.display.move_mouse(second);
    EXPECT_EQ(list.HighlightedEntry(), 1);
    board.display.click(second);
    const auto pressed = board.parent.of(CListBoxEx::kLeftPressed);
    ASSERT_EQ(pressed.size(), 1u);
    // The press report packs the new row with the selection it had before, here none.
    EXPECT_EQ(pressed[0].wparam, platform::pack_wparam(1, -1)); // selection was none
    EXPECT_EQ(board.parent.of(CListBoxEx::kLeftReleased).at(0).wparam, 1u);
    // (450, 250) is inside the parent but outside the list, which spans 100..300 by 100..200, so
    // nothing is highlighted.
    board.display.move_mouse({450, 250});
    EXPECT_EQ(list.HighlightedEntry(), -1);

    list.BeginEdit(0);
    ASSERT_NE(list.Editor(), nullptr);
    board.display.type(u"!");
    // Taking focus back from the editor closes it and stores its text in row 0, without adding a
    // row.
    platform::input::set_focus(&list);
    EXPECT_EQ(list.Editor(), nullptr);
    EXPECT_EQ(list.count(), 2);
    EXPECT_NE(list.item_text(0), u"a");
    EXPECT_NE(list.item_text(0).find(u'!'), std::u16string::npos);
    // Editing with -1 makes a new entry when the edit ends, so the count goes from 2 to 3.
    list.BeginEdit(-1);
    platform::input::set_focus(&list);
    EXPECT_EQ(list.count(), 3);
}

TEST(ButtonVariants, ListRowsNumberAndScrollTheirParent) {
    Board board;
    CBitmapListBtn row;
    row.Create(board.parent, Rect::from_xywh(0, 0, 100, 20));
    row.SetCaption(u"Macro");
    row.SetNumber(3);
    EXPECT_EQ(row.Caption().text, u"Macro");
    // (150, 110) is inside the row, so both wheel turns go to the parent as vertical scroll
    // messages.
    board.display.wheel({150, 110}, -120);
    board.display.wheel({150, 110}, 120);
    const auto scrolls = board.parent.of(msg::vertical_scroll);
    ASSERT_EQ(scrolls.size(), 2u);
    EXPECT_EQ(scrolls[0].wparam, 1u); // towards the user: a line down
    EXPECT_EQ(scrolls[1].wparam, 0u);
    // The number shows in front of the caption: the picture differs from the plain row.
    const Bitmap numbered = row.Render();
    row.SetNumber(-1);
    EXPECT_NE(row.Render(), numbered);
}

TEST(ButtonVariants, ShineBlinksExtraFacesAndFrame) {
    Board board;
    CBitmapShineBtn shine;
    shine.Create(board.parent, Rect::from_xywh(0, 0, 10, 10));
    // Faces are ordinary, hover, down and disabled, with the second and fourth left empty. A
    // checked button shows the down face, colour 3.
    shine.SetFaces({Bitmap(10, 10, rgb(1, 1, 1)), {}, Bitmap(10, 10, rgb(3, 3, 3)), {}});
    shine.SetShineFace(Bitmap(10, 10, rgb(9, 9, 9)));
    shine.SetCheck(true);
    EXPECT_EQ(shine.Render().color_at(5, 5), rgb(3, 3, 3));
    // Each blink timer tick switches between the shine face and the checked face, so two ticks
    // bring back colour 3.
    shine.send(msg::timer, CBitmapShineBtn::kBlinkTimer);
    EXPECT_EQ(shine.Render().color_at(5, 5), rgb(9, 9, 9));
    shine.send(msg::timer, CBitmapShineBtn::kBlinkTimer);
    EXPECT_EQ(shine.Render().color_at(5, 5), rgb(3, 3, 3));

    CBitmapBtnEx ex;
    ex.Create(board.parent, Rect::from_xywh(50, 50, 10, 10));
    ex.SetFaces({Bitmap(10, 10, rgb(1, 1, 1)), Bitmap(10, 10, rgb(2, 2, 2)), {}, {}});
    Bitmap sheet(30, 10, rgb(7, 7, 7));
    // Takes the 10 x 10 piece at x 10 of the sheet as the first extra face, index 0.
    ex.AddFace(sheet, Rect::from_xywh(10, 0, 10, 10));
    ex.SetFaceIndex(0);
    EXPECT_EQ(ex.Render().color_at(5, 5), rgb(7, 7, 7));
    ex.SetFaceIndex(4); // outside the list: the ordinary face
    EXPECT_EQ(ex.Render().color_at(5, 5), rgb(1, 1, 1));
    ex.SetFrame(true);
    EXPECT_EQ(ex.Render().color_at(0, 0), rgb(255, 255, 255));
    // (155, 155) is parent (55, 55), inside the button at 50..60. Hovering turns the frame red and
    // shows the hover face, colour 2.
    board.display.move_mouse({155, 155});
    EXPECT_EQ(ex.Render().color_at(0, 0), rgb(255, 0, 0));
    EXPECT_EQ(ex.Render().color_at(5, 5), rgb(2, 2, 2));
}

TEST(ClrEdit, ReportsEveryKeyRelease) {
    Board board;
    CClrEdit edit;
    ASSERT_TRUE(edit.Create(board.parent, 3, Rect::from_xywh(0, 0, 100, 20)));
    platform::input::set_focus(&edit);
    // Enter is reported like any other key, so the edit does not keep it for itself.
    board.display.press_key(platform::vk::enter);
    board.display.press_key('A');
    const auto keys = board.parent.of(CClrEdit::kKeyReleased);
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].wparam, platform::vk::enter);
    EXPECT_EQ(keys[1].wparam, platform::WParam{'A'});
}

} // namespace

namespace {

// A 2 x 3 list at the parent's corner: a 20-pixel header, rows of 18, columns of 60.
struct ListBoard : Board {
    // Receives the list's right-button and edit reports, while cell selections still go to the
    // parent.
    ParentWindow notified;
    CXListCtrlEx list;
    ListBoard() {
        notified.make(Rect::from_xywh(0, 0, 10, 10));
        // The list is 300 wide but the three columns fill only 180 of it.
        list.make(&parent, 4, Rect::from_xywh(0, 0, 300, 150));
        for (int c = 0; c < 3; ++c) {
            list.AddColumn(u"col", 60);
        }
        list.add_row(u"a");
        list.add_row(u"b");
        list.SetNotifyWindow(&notified);
        platform::input::activate(parent);
    }
    // Centre of a cell in screen coordinates. For example, at(1, 2) is (100 + 120 + 30, 100 + 20 +
    // 18 + 9) = (250, 147).
    Point at(int row, int column) const {
        return {100 + column * 60 + 30, 100 + 20 + row * 18 + 9};
    }
};

TEST(XListCtrlEx, SelectsCellsAndClearsThemInTogglingMode) {
    ListBoard board;
    board.display.click(board.at(1, 2));
    EXPECT_EQ(board.list.SelectedCell(), (platform::ListView::Cell{1, 2}));
    // A new selection shows no outline until the outline timer ticks.
    EXPECT_FALSE(board.list.OutlineShown());
    board.list.send(msg::timer, CXListCtrlEx::kOutlineTimer);
    EXPECT_TRUE(board.list.OutlineShown());
    board.display.click(board.at(1, 2)); // not toggling: stays selected
    board.list.SetToggleSelection(true);
    board.display.click(board.at(1, 2));
    // y 220 is below the second row, which ends at 100 + 20 + 36 = 156.
    board.display.click({100 + 30, 100 + 120}); // below the rows: nothing
    const auto selections = board.parent.of(CXListCtrlEx::kCellSelected);
    // The four clicks give three reports. The first has the row in wparam and the column in
    // lparam, and the toggling click's clear gives -1 for both.
    ASSERT_EQ(selections.size(), 3u);
    EXPECT_EQ(selections[0].wparam, 1u);
    EXPECT_EQ(selections[0].lparam, 2);
    EXPECT_EQ(static_cast<int>(selections[2].wparam), -1);
    EXPECT_EQ(selections[2].lparam, -1);
    EXPECT_EQ(board.list.SelectedCell(), (platform::ListView::Cell{}));

    // A right-click reports its row to the notify window on press and again on release.
    board.display.click(board.at(0, 1), platform::HeadlessDisplay::Button::right);
    EXPECT_EQ(board.notified.of(CXListCtrlEx::kRightPressed).at(0).wparam, 0u);
    EXPECT_EQ(board.notified.of(CXListCtrlEx::kRightReleased).at(0).wparam, 0u);
}

TEST(XListCtrlEx, EnterStoresAnEditAndEscapeDropsIt) {
    ListBoard board;
    board.list.BeginEdit(0, 0);
    board.display.type(u"x y");
    // Escape closes the editor and leaves the cell as it was, with no edited report.
    board.display.press_key(platform::vk::escape);
    EXPECT_EQ(board.list.Editor(), nullptr);
    EXPECT_EQ(board.list.cell(0, 0), u"a");
    EXPECT_TRUE(board.notified.of(CXListCtrlEx::kCellEdited).empty());

    board.list.BeginEdit(1, 0);
    // Clears the editor so the typed text replaces the cell instead of adding to it.
    board.list.Editor()->set_text(u"");
    board.display.type(u"new");
    board.display.press_key(platform::vk::space); // swallowed
    board.display.press_key(platform::vk::enter);
    // The cell holds "new" with no space, so the swallowed key never reached the text.
    EXPECT_EQ(board.list.cell(1, 0), u"new");
    EXPECT_EQ(board.notified.of(CXListCtrlEx::kCellEdited),
              (std::vector<ParentWindow::Got>{{CXListCtrlEx::kCellEdited, 1, 0}}));
    // An unchanged text is no edit.
    board.list.BeginEdit(1, 0);
    // Enter on text left as it was stores nothing new and sends no second report.
    board.display.press_key(platform::vk::enter);
    EXPECT_EQ(board.notified.of(CXListCtrlEx::kCellEdited).size(), 1u);
}

} // namespace

namespace {

// A grid whose rows are told apart by colour: normal red, hover green, pressed blue, disabled
// grey, the rest black.
Bitmap RowColouredGrid() {
    // Eight by nine cells of 10 pixels. Only the first four rows are filled, each across the full
    // 80-pixel width.
    Bitmap grid(8 * 10, 9 * 10, rgb(0, 0, 0));
    const platform::Color rows[] = {rgb(255, 0, 0), rgb(0, 255, 0), rgb(0, 0, 255),
                                    rgb(128, 128, 128)};
    platform::Canvas canvas(grid);
    for (int row = 0; row < 4; ++row) {
        canvas.fill(Rect::from_xywh(0, row * 10, 80, 10), rows[row]);
    }
    return grid;
}

TEST(SkinScrollWnd, BarsScrollTheControlAndFollowIt) {
    Board board;
    platform::ListView view;
    view.make(&board.parent, 1, Rect::from_xywh(0, 0, 200, 110));
    view.add_column(u"name", 150);
    for (int i = 0; i < 30; ++i) {
        view.add_row(u"row");
    }
    CSkinScrollWnd frame;
    // The bars are 12 pixels thick and cut from the row-coloured grid.
    ASSERT_TRUE(frame.Wrap(view, ScrollQueryOf(view), RowColouredGrid(), 12));
    EXPECT_TRUE(frame.VerticalBar().visible());
    // The 150-pixel column fits the 200-pixel view, so no horizontal bar is needed. Thirty rows
    // overflow 110 pixels, so the vertical bar shows.
    EXPECT_FALSE(frame.HorizontalBar().visible()); // the column fits
    // The vertical bar takes the rightmost 12 pixels of the wrapped view, x 188..200.
    EXPECT_EQ(frame.VerticalBar().rect(), (Rect{188, 0, 200, 110}));

    // The second arrow scrolls the list a line down; the bar follows.
    const Rect arrow = frame.VerticalBar().second_arrow();
    // The arrow's rectangle is relative to the bar, so this adds the bar's x of 188 and the
    // parent's origin, then five pixels to land inside it.
    const Point on_arrow{100 + 188 + arrow.left + 5, 100 + arrow.top + 5};
    board.display.move_mouse(on_arrow);
    const Bitmap hovered = board.display.screenshot(board.parent);
    // Hovering an arrow paints it from the grid's second row, which is green.
    EXPECT_EQ(hovered.color_at(on_arrow.x - 100, on_arrow.y - 100), rgb(0, 255, 0));
    board.display.click(on_arrow);
    EXPECT_EQ(view.top_row(), 1);
    EXPECT_EQ(frame.VerticalBar().position(), 1);
    // The list scrolled by itself: the bar catches up at the next beat.
    view.set_top_row(10);
    frame.send(msg::timer, CSkinScrollWnd::kSyncTimer);
    EXPECT_EQ(frame.VerticalBar().position(), 10);
    // Away from the strips the list still takes the pointer.
    board.display.click({100 + 50, 100 + 40});
    EXPECT_GE(view.selected_row(), 10);
}

} // namespace

namespace {

TEST(BtnMenu, ReportsEntriesToItsOwnerAndScrolls) {
    Board board;
    CBtnMenu menu;
    // The test reads the first message for left clicks and the third for right clicks.
    menu.SetMessages(0x501, 0x502, 0x503);
    menu.SetOwner(&board.parent);
    menu.SetMaxVisible(5);
    for (int i = 0; i < 20; ++i) {
        // Entry i has command 0x100 + i, and only entry 1 is inactive.
        menu.AddEntry({u"entry", 0x100 + i, i != 1});
    }
    CBtnMenu submenu;
    submenu.AddEntry({u"inner", 7});
    menu.AddEntry({u"more", 0, true, &submenu});
    ASSERT_TRUE(menu.Popup(nullptr, {600, 300}, 42));
    // Five visible entries of 16 pixels each set the height, and the menu is 160 wide, at the
    // popup point.
    EXPECT_EQ(menu.rect(), Rect::from_xywh(600, 300, 160, 5 * 16));
    platform::input::activate(menu);

    // Row 2, eight pixels into it. At top index 0 this is the third entry, command 0x102.
    const Point third{620, 300 + 2 * 16 + 8};
    board.display.click(third);
    board.display.click({620, 300 + 16 + 8}); // inactive entry: nothing
    board.display.click(third, platform::HeadlessDisplay::Button::right);
    // The single left-click report packs the popup's 42 with the row index, and the entry's
    // command in the high word of lparam.
    EXPECT_EQ(board.parent.of(0x501),
              (std::vector<ParentWindow::Got>{
                  {0x501, platform::pack_wparam(42, 2), platform::pack_words(0, 0x102)}}));
    EXPECT_EQ(board.parent.of(0x503).at(0).lparam,
              platform::pack_words(CBtnMenu::kRightClickCode, 0x102));

    board.display.wheel(third, -120);
    board.display.wheel(third, -120);
    EXPECT_EQ(menu.TopIndex(), 2);
    menu.ScrollTo(100);
    // There are 21 entries with five showing, so scrolling past the end stops at top index 16.
    EXPECT_EQ(menu.TopIndex(), 21 - 5);
    // The last entry opens its sub-menu beside it when the pointer comes over it.
    board.display.move_mouse({620, 300 + 4 * 16 + 8});
    EXPECT_TRUE(submenu.alive() && submenu.visible());
    // The sub-menu opens at 600 + 160 - 12 = 748, overlapping the menu's right edge by 12 pixels.
    EXPECT_EQ(submenu.rect().left, 600 + menu.rect().width() - 12);
}

} // namespace
