/*
 * Drives the warning dialog on a headless display. It checks the button set per type, how keys and
 * clicks end the modal run, where the dialog appears and how a drag moves it, and that it still
 * runs with a module that has no files. DialogBoard holds an active owner window using the plug-in
 * module. It queues each test's user actions on a ModalScript before the dialog's modal run.
 */
#include "ui/skin/WarningDlg.h"

#include "GeneratedSkins.h"
#include "ParentWindow.h"
#include "platform/display/HeadlessDisplay.h"
#include "platform/window/Input.h"
#include "platform/window/MessageNumbers.h"
#include "platform/window/VirtualKeys.h"
#include "tests/support/ModalScript.h"
#include "ui/skin/UiModule.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using platform::Point;
using platform::Rect;
namespace vk = platform::vk;

struct DialogBoard {
    platform::HeadlessDisplay display;
    ParentWindow owner;
    ModalScript script;

    // The owner sits at (100, 50) with size 800 by 500, which the centring test computes from.
    DialogBoard() {
        owner.set_module(&GeneratedSkins::get().plugin_module);
        owner.make(Rect::from_xywh(100, 50, 800, 500));
        platform::input::activate(owner);
    }
    // Runs the dialog of the type while `user` plays; answers its result.
    int run(int32_t type, const std::function<void(CWarningDlg&)>& user) {
        // The dialog lives only for this call, and the queued action captures it by reference, so
        // that reference is valid only while run is under way.
        CWarningDlg dialog(&owner, type);
        EXPECT_TRUE(dialog.CreateDialog());
        script.then([&] { user(dialog); });
        return dialog.DoModal();
    }
    Point center_of(CBitmapBtn& button) {
        const Rect r = button.screen_rect();
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
};

TEST(WarningDlg, ShowsTheButtonSetOfItsType) {
    struct Case {
        int32_t type;
        const char16_t* first;
        const char16_t* second; // nullptr: no second button
    };
    // Types 1 and 9 give OK and Cancel, and 5 gives Yes and No. The other tested types, including
    // 0 and the unknown 42, give one OK button.
    const Case cases[] = {{1, u"OK", u"Cancel"}, {9, u"OK", u"Cancel"}, {5, u"Yes", u"No"},
                          {7, u"OK", nullptr},   {0, u"OK", nullptr},   {42, u"OK", nullptr}};
    // One hidden owner serves all cases, and each dialog ends with its loop iteration.
    platform::HeadlessDisplay display;
    platform::Window owner;
    owner.set_module(&GeneratedSkins::get().plugin_module);
    owner.create(nullptr, u"owner", Rect::from_xywh(0, 0, 10, 10), false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        CWarningDlg dialog(&owner, c.type);
        ASSERT_TRUE(dialog.CreateDialog());
        EXPECT_EQ(dialog.title(), u"QX7Waning");
        EXPECT_EQ(dialog.FirstButton().Caption().text, c.first);
        EXPECT_EQ(dialog.HasSecondButton(), c.second != nullptr);
        if (c.second) {
            EXPECT_EQ(dialog.SecondButton().Caption().text, c.second);
        }
        EXPECT_EQ(dialog.TitleLabel().Caption().text, u"Warning");
        EXPECT_FALSE(dialog.FirstButton().rect().is_empty());
    }
}

TEST(WarningDlg, KeysAndButtonsEndIt) {
    DialogBoard board;
    // Enter gives 1 even with the focus on the second button; Escape gives 2 with one button.
    EXPECT_EQ(board.run(1,
                        [&](CWarningDlg& d) {
                            platform::input::set_focus(&d.SecondButton());
                            board.display.press_key(vk::enter);
                        }),
              1);
    EXPECT_EQ(board.run(7, [&](CWarningDlg&) { board.display.press_key(vk::escape); }), 2);
    EXPECT_EQ(
        board.run(5,
                  [&](CWarningDlg& d) { board.display.click(board.center_of(d.SecondButton())); }),
        2);
    // A click on the title does nothing; the first button then answers 1.
    EXPECT_EQ(board.run(9,
                        [&](CWarningDlg& d) {
                            board.display.click(board.center_of(d.TitleLabel()));
                            board.display.click(board.center_of(d.FirstButton()));
                        }),
              1);
    // Each modal run leaves the owner enabled again; during a run it is disabled, as the next test
    // checks.
    EXPECT_TRUE(board.owner.enabled());
}

TEST(WarningDlg, CentredOverItsOwnerAndMovedByItsSurface) {
    DialogBoard board;
    Rect shown;
    Rect moved;
    board.run(0, [&](CWarningDlg& d) {
        shown = d.rect();
        EXPECT_FALSE(board.owner.enabled());
        // A point 20 right and 100 down from the dialog's corner; dragging from it moves the
        // dialog by the same (-30, 40).
        const Point grab = shown.top_left() + Point{20, 100};
        board.display.drag(grab, grab + Point{-30, 40});
        moved = d.rect();
        board.display.press_key(vk::enter);
    });
    EXPECT_EQ(shown.size(), (platform::Size{380, 180}));
    // A 380 by 180 dialog centred on 800 by 500 at (100, 50) gives left 100 + 210 = 310 and top 50
    // + 160 = 210.
    EXPECT_EQ(shown.left, 100 + (800 - 380) / 2);
    EXPECT_EQ(shown.top, 50 + (500 - 180) / 2);
    EXPECT_EQ(moved, shown.translated(-30, 40));
}

TEST(WarningDlg, RunsWithoutItsFiles) {
    DialogBoard board;
    UiModule bare;
    // The owner's module is swapped after the board set it, so this dialog finds none of its
    // files.
    board.owner.set_module(&bare);
    EXPECT_EQ(board.run(3, [&](CWarningDlg&) { board.display.press_key(vk::enter); }), 1);
    EXPECT_EQ(board.run(3, [&](CWarningDlg&) { board.display.press_key(vk::escape); }), 2);
}

} // namespace
