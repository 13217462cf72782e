/*
 * Checks the file dialogs, the message box and tool tips. open_file_dialog and save_file_dialog
 * are fed from a queue of scripted answers. The zenity command line is checked as built from the
 * options. The built-in plain dialog is driven with a headless display inside a temporary folder
 * filled by touch. The message box test posts a call that runs inside the box's modal loop. The
 * tool tip test installs a manual clock, so the show delay passes only when the test advances it.
 */
#include "ColorWindow.h"
#include "platform/base/Clock.h"
#include "platform/display/HeadlessDisplay.h"
#include "platform/window/Input.h"
#include "platform/window/MessageBox.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/PlainFileDialog.h"
#include "platform/window/ToolTip.h"
#include "platform/window/VirtualKeys.h"
#include "platform/window/ZenityChooser.h"
#include "tests/support/ScopedClock.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

void touch(const std::string& path) {
    // The stream is a temporary, so the file is written and closed by the end of this statement.
    std::ofstream(path) << "x";
}

// One filter for *.mac, the temp folder as the starting place, and mac as the extension added to a
// name given without one.
FileDialogOptions macro_options(const TempFolder& temp) {
    FileDialogOptions options;
    options.filters = {{u"Macro files", {u"*.mac"}}};
    options.folder = temp.folder16();
    options.default_extension = u"mac";
    return options;
}

} // namespace

TEST(FileDialog, ScriptedAnswersGetTheDefaultExtensionAndMustExist) {
    TempFolder temp;
    touch(temp.folder() + "kept.mac");
    const FileDialogOptions options = macro_options(temp);
    const std::u16string kept = temp.folder16() + u"kept.mac";

    file_dialog::push_scripted_answer(temp.folder16() + u"missing");
    file_dialog::push_scripted_answer(temp.folder16() + u"kept");
    // Answers are used in the order pushed: missing names no file and is refused, then kept gets
    // .mac added and matches the touched file.
    EXPECT_EQ(open_file_dialog(options), kept); // the missing file was refused, asked again

    file_dialog::push_scripted_answer(temp.folder16() + u"gone.mac");
    EXPECT_EQ(open_file_dialog(options), std::nullopt); // refused, and no answer left

    file_dialog::push_scripted_answer(std::nullopt);
    EXPECT_EQ(open_file_dialog(options), std::nullopt); // cancelled

    file_dialog::push_scripted_answer(temp.folder16() + u"new.txt");
    // Saving accepts a file that does not exist yet, and the explicit .txt is kept as given.
    EXPECT_EQ(save_file_dialog(options), temp.folder16() + u"new.txt");
    // last_options records the options of the most recent dialog.
    EXPECT_EQ(file_dialog::last_options().folder, temp.folder16());
}

TEST(FileDialog, ZenityIsAskedWithTheOptions) {
    FileDialogOptions options;
    options.title = u"Export";
    options.filters = {{u"Macro files", {u"*.mac", u"*.MAC"}}};
    options.folder = u"/home/u/macros";
    options.file_name = u"m1.mac";
    // In save mode the arguments are, in order: program, mode, title, --save, the overwrite check,
    // the folder joined to the file name, then the filter name followed by its patterns separated
    // by spaces.
    EXPECT_EQ(zenity_arguments(options, true),
              (std::vector<std::string>{"zenity", "--file-selection", "--title=Export", "--save",
                                        "--confirm-overwrite", "--filename=/home/u/macros/m1.mac",
                                        "--file-filter=Macro files | *.mac *.MAC"}));
    options.ask_before_overwrite = false;
    // Without the overwrite question there is one argument fewer.
    EXPECT_EQ(zenity_arguments(options, true).size(), 6u);
    // Outside save mode --save is absent as well, so --filename moves up to index 3.
    EXPECT_EQ(zenity_arguments(options, false)[3], "--filename=/home/u/macros/m1.mac");
}

TEST(PlainFileDialog, ListsFoldersAndFilteredFilesAndChecksTheChoice) {
    HeadlessDisplay display;
    TempFolder temp;
    touch(temp.folder() + "a.mac");
    touch(temp.folder() + "b.txt");
    std::filesystem::create_directory(temp.folder() + "sub");
    touch(temp.folder() + "sub/c.mac");

    PlainFileDialog dialog(macro_options(temp), false);
    ASSERT_TRUE(dialog.make());
    dialog.show(true);
    std::vector<std::u16string> entries;
    for (int i = 0; i < dialog.entries().count(); ++i) {
        entries.push_back(dialog.entries().item_text(i));
    }
    // b.txt fails the filter; folders come first, with a trailing slash, after the parent entry
    // ../.
    EXPECT_EQ(entries, (std::vector<std::u16string>{u"../", u"sub/", u"a.mac"}));

    display.type(u"nothing");
    display.press_key(vk::enter);
    EXPECT_EQ(dialog.status(), u"The file does not exist.");
    // The typed name does not exist, so Enter only sets the status and leaves result empty.
    EXPECT_FALSE(dialog.result());

    // A double click on the folder opens it, one on a file takes it.
    const Rect list = dialog.entries().screen_rect();
    const int row = dialog.entries().item_height();
    // One item height below the list's top is the second row, sub/ in the first listing; two
    // clicks at the same point make a double click.
    display.click({list.left + 5, list.top + row + 5});
    display.click({list.left + 5, list.top + row + 5});
    EXPECT_EQ(dialog.folder() + u"/", temp.folder16() + u"sub/");
    // In sub the listing is ../ then c.mac, so the same row now holds the file, and a double click
    // there takes it.
    display.click({list.left + 5, list.top + row + 5});
    display.click({list.left + 5, list.top + row + 5});
    EXPECT_EQ(dialog.result(), temp.folder16() + u"sub/c.mac");
}

TEST(PlainFileDialog, SavingOverAFileWantsASecondOk) {
    HeadlessDisplay display;
    TempFolder temp;
    touch(temp.folder() + "a.mac");
    PlainFileDialog dialog(macro_options(temp), true);
    ASSERT_TRUE(dialog.make());
    dialog.show(true);
    display.type(u"a");
    display.press_key(vk::enter);
    EXPECT_FALSE(dialog.result());
    // In save mode the typed a gets .mac and names an existing file, so the first Enter only warns
    // and the second confirms.
    display.press_key(vk::enter);
    EXPECT_EQ(dialog.result(), temp.folder16() + u"a.mac");
}

TEST(MessageBox, RunsModallyOverItsDisabledOwner) {
    HeadlessDisplay display;
    ColorWindow owner{rgb(255, 255, 255)};
    owner.make(nullptr, Rect::from_xywh(0, 0, 400, 300));
    bool owner_enabled_meanwhile = true;
    Window* box = nullptr;
    // The posted call runs once the box's modal loop pumps messages, so it sees the owner disabled
    // and ends the box with Enter.
    MessageQueue::current()->post_call([&] {
        owner_enabled_meanwhile = owner.enabled();
        box = input::active_window();
        // The 240 x 100 box is centred on the 400 x 300 owner: (400 - 240) / 2 = 80 and (300 -
        // 100) / 2 = 100.
        EXPECT_EQ(box->rect(), Rect::from_xywh(80, 100, 240, 100));
        display.click({10, 10}); // on the disabled owner: nothing happens
        display.press_key(vk::enter);
    });
    message_box(&owner, u"error");
    EXPECT_FALSE(owner_enabled_meanwhile);
    EXPECT_TRUE(owner.enabled());
    EXPECT_EQ(input::active_window(), &owner);
    // The owner logged no input at all, not even focus, so the click made on it while disabled was
    // dropped.
    EXPECT_EQ(owner.messages(), std::vector<uint32_t>{});
}

TEST(ToolTip, ShowsAfterThePointerRestsAndHidesWhenItLeaves) {
    ManualClock clock{1000, 5};
    // The inner block destroys the display and windows while this manual clock is still installed.
    ScopedClock clock_guard(clock);
    {
        HeadlessDisplay display;
        struct Tool : ColorWindow {
            Tool() : ColorWindow(rgb(0, 0, 0)) {}
            LResult window_proc(uint32_t message, WParam wparam, LParam lparam) override {
                // Each message the tool receives is shown to the tip first, which is how the tip
                // sees the pointer arrive and leave.
                tip.relay(*this, message);
                return ColorWindow::window_proc(message, wparam, lparam);
            }
            ToolTip tip;
        };
        ColorWindow top{rgb(255, 255, 255)};
        top.make(nullptr, Rect::from_xywh(0, 0, 200, 200));
        Tool tool;
        tool.make(&top, Rect::from_xywh(10, 10, 50, 20));
        tool.tip.set_tool(tool, u"Record a macro");
        display.move_mouse({20, 15});
        EXPECT_FALSE(tool.tip.showing());
        clock.advance(ToolTip::kShowDelayMs);
        // Advancing by exactly the delay and then pumping is what lets the tip appear.
        pump_messages();
        ASSERT_TRUE(tool.tip.showing());
        // The pointer is at (20, 15), and the popup's top-left lands at (20, 35), 20 pixels below
        // it.
        EXPECT_EQ(tool.tip.popup().rect().top_left(), (Point{20, 35}));
        EXPECT_EQ(tool.tip.shown_text(), u"Record a macro");
        display.move_mouse({100, 100});
        EXPECT_FALSE(tool.tip.showing());
    }
}
