/*
 * Drives the macro library panel and the macro editor dialog through a headless display and checks
 * what they show and what they leave on disk. Each test writes its macro files first with
 * MakeMacro, then opens the library or runs the editor modally. Steps queued on script_ with then
 * run while the dialog pumps messages. A step that raises a warning calls next_in_new_window
 * first, so that AnswerWarning's following step finds the warning as the active window. Results
 * are checked through widget state, file bytes, the saved editor modes and screenshots compared
 * with stored references, where an empty string means they match.
 */
#include "DialogScript.h"
#include "platform/base/Clock.h"
#include "platform/display/HeadlessDisplay.h"
#include "platform/inputhook/X11KeyboardLayout.h"
#include "platform/system/PrivateProfile.h"
#include "platform/window/DragDrop.h"
#include "platform/window/FileDialog.h"
#include "platform/window/Input.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/MessageNumbers.h"
#include "platform/window/Params.h"
#include "platform/window/VirtualKeys.h"
#include "plugin/MacroNameMenu.h"
#include "plugin/PopupSlots.h"
#include "plugin/keys/KeyNames.h"
#include "plugin/macros/CreateFile.h"
#include "plugin/macros/MacroManageDlg.h"
#include "plugin/macros/NEWMACRONAME.h"
#include "settings/MacroFile.h"
#include "settings/UserFolder.h"
#include "suite/Messages.h"
#include "suite/WarningKinds.h"
#include "tests/settings/SettingsFolder.h"
#include "tests/support/ScopedClock.h"
#include "tests/ui/skin/GeneratedSkins.h"
#include "tests/ui/skin/ScreenshotReference.h"
#include "ui/skin/WarningDlg.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
namespace vk = platform::vk;
using platform::Point;
using platform::Rect;
using E = CNEWMACRONAME;
using L = CMacroManageDlg;

// Midpoint of the window's screen rectangle, using integer division. A 900 by 620 window at the
// origin gives (450, 310). Clicks are aimed here so they land inside a button whatever its size.
Point CenterOf(const platform::Window& window) {
    const Rect r = window.screen_rect();
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Drop target that accepts every drag and keeps the text of the last drop, so a test can read what
// a drag carried.
class TextDrop : public platform::DropTarget {
public:
    bool drag_enter(const std::u16string&, Point) override { return true; }
    bool drag_over(const std::u16string&, Point) override { return true; }
    bool drop(const std::u16string& text, Point) override {
        dropped = text;
        return true;
    }
    std::u16string dropped;
};

// The panel that holds the library: a window of the plug-in's module in a settings folder of
// its own, with the US layout for key names.
class MacroWindows : public SettingsFolder {
protected:
    // The base SetUp must run first so the user folders are prepared inside the test's own
    // settings folder. Durable profile writes are switched off for speed. The US keyboard map
    // makes key names such as "A" the same on every machine. The module is set before create so
    // the panel is built from the plug-in's skins.
    void SetUp() override {
        SettingsFolder::SetUp();
        ASSERT_TRUE(settings::PrepareUserFolders());
        platform::profile::set_durable_writes(false);
        platform::set_keyboard_map_override(
            std::make_shared<platform::KeyboardMap>(platform::KeyboardMap::us()));
        panel_.set_module(&GeneratedSkins::get().plugin_module);
        panel_.create(nullptr, u"panel", Rect::from_xywh(0, 0, 900, 620), true);
        platform::input::activate(panel_);
    }
    // Undoes the two overrides from SetUp before the base fixture removes the folder.
    void TearDown() override {
        platform::set_keyboard_map_override(nullptr);
        platform::profile::set_durable_writes(true);
        SettingsFolder::TearDown();
    }
    std::u16string Macros() const { return settings::MacrosFolder(); }
    // Creates the group folder if needed and starts from a zero-filled record. The events are
    // copied into the front of record.events, so unused slots stay zero. The file is written to
    // <macros folder><group>/<name>.macro. Because the ASSERT sits in a void helper, a failure
    // ends only the helper and the test goes on.
    void MakeMacro(const std::u16string& group, const std::u16string& name,
                   std::initializer_list<MacroEvent> events, uint16_t repeat = 1) {
        fs::create_directories(platform::path::native(Macros() + group));
        MacroRecord record{};
        record.repeat = repeat;
        std::ranges::copy(events, record.events);
        ASSERT_TRUE(settings::WriteMacroFile(record, Macros() + group + u"/" + name + u".macro"));
    }
    // Same path that MakeMacro writes, so tests can check or read back a macro's file.
    std::u16string MacroFile(const std::u16string& group, const std::u16string& name) const {
        return Macros() + group + u"/" + name + u".macro";
    }
    // Runs the editor while the script plays.
    void RunEditor(MacroEditorSetup setup) {
        // The editor lives on this stack frame. editor_ points to it only while DoModal runs,
        // which is when the queued steps use Click, Key and editor_. result_ keeps DoModal's
        // return value: the tests expect 1 after Ok and 2 after Cancel.
        E editor(&panel_, library_, names_, std::move(setup));
        ASSERT_TRUE(editor.CreateDialog());
        editor_ = &editor;
        result_ = editor.DoModal();
        editor_ = nullptr;
        EXPECT_TRUE(script_.done());
    }
    // Valid only inside a script step, while editor_ is set.
    void Click(int id) { display_.click(CenterOf(editor_->Button(id))); }
    // Sends the hook's key message straight to the editor, with no real keyboard involved. The
    // tests pass flags 0 for a press and 0x80 for a release.
    void Key(uint32_t vk, uint32_t flags) { editor_->send(suite::kMsgHookKey, vk, flags); }
    // Queues a step that expects a warning dialog of the given kind to be active and closes it
    // with Enter. If the active window is not a warning dialog, the reported kind is -1, so the
    // EXPECT fails instead of the cast crashing.
    void AnswerWarning(int32_t expected) {
        script_.then([=, this] {
            auto* warning = dynamic_cast<CWarningDlg*>(platform::input::active_window());
            EXPECT_EQ(warning ? warning->Type() : -1, expected);
            display_.press_key(vk::enter);
        });
    }

    platform::HeadlessDisplay display_;
    platform::Window panel_;
    DialogScript script_;
    CPopupSlots popups_;
    CSkinPictureCache pictures_;
    // Key names are built from the plug-in's skin data. The editor shows key steps with these
    // names.
    KeyNames names_{GeneratedSkins::get().plugin};
    MacroLibrary library_{settings::MacrosFolder()};
    // Set only during RunEditor, and null at every other time.
    E* editor_ = nullptr;
    int result_ = 0;
};

// A two-event press-and-release of one key, used as the content of most test macros. Its release
// has a 15-bit pause value of 5, the same value that a 100 ms pause records in recorded-delay
// mode.
const MacroEvent kPressA{0x80, 0x00, 0x04};
const MacroEvent kReleaseA{0x00, 0x05, 0x04};

TEST_F(MacroWindows, TheSixthMacroIsDraggedAs0x205) {
    // Seven macros in one group fill two grid rows, as the row_count check below confirms.
    for (const char16_t* name : {u"a", u"b", u"c", u"d", u"e", u"f", u"g"}) {
        MakeMacro(u"G", name, {kPressA, kReleaseA});
    }
    platform::ManualClock clock;
    ScopedClock guard(clock);
    L library(popups_, Macros(), pictures_);
    ASSERT_TRUE(library.Create(panel_, {0, 48}));
    EXPECT_EQ(library.CurrentGroup(), u"G");
    EXPECT_EQ(library.Grid().row_count(), 2);
    TextDrop target;
    platform::Window drop_zone;
    drop_zone.create(&panel_, u"key", Rect::from_xywh(600, 100, 100, 100), true);
    platform::register_drop_target(drop_zone, &target);
    // The cell rectangle is relative to the grid, so the grid's screen top-left is added to it.
    // The point lies 20 pixels inside cell (1, 1), which selects index 5, the sixth macro.
    const Rect cell = library.Grid().cell_rect(1, 1);
    const Point at = library.Grid().screen_rect().top_left() + Point{cell.left + 20, cell.top + 20};
    display_.press(at);
    EXPECT_EQ(library.Selected(), 5);
    EXPECT_TRUE(library.Button(L::kExportMacro).enabled());
    // The manual clock is moved on by the list's hold time, and messages are pumped so the hold
    // has elapsed before the mouse moves. The release then happens over the drop zone at
    // (600..700, 100..200).
    clock.advance(CXListCtrlExMacro::kHoldMs);
    platform::pump_messages();
    display_.move_mouse({640, 150});
    display_.release({640, 150});
    // The dropped text is the number in decimal.
    EXPECT_EQ(target.dropped, u"517"); // 0x205
    platform::revoke_drop_target(drop_zone);
}

TEST_F(MacroWindows, LibraryScreenshotAndButtonsFollowTheGroups) {
    // With no macros on disk, only New Group is enabled.
    L library(popups_, Macros(), pictures_);
    ASSERT_TRUE(library.Create(panel_, {0, 48}));
    for (int id : {L::kNewMacro, L::kEditMacro, L::kDeleteMacro, L::kImportMacro, L::kCopyMacro,
                   L::kExportMacro}) {
        EXPECT_FALSE(library.Button(id).enabled()) << id;
    }
    EXPECT_TRUE(library.Button(L::kNewGroup).enabled());
    MakeMacro(u"Shooter", u"Fire", {kPressA, kReleaseA});
    MakeMacro(u"Shooter", u"Burst", {kPressA, kReleaseA});
    MakeMacro(u"racing", u"Boost", {kPressA, kReleaseA});
    library.Refresh();
    // "racing" comes before "Shooter", so groups are not sorted by plain code unit, where 'S'
    // (0x53) would come before 'r' (0x72). The first group listed becomes current.
    EXPECT_EQ(library.Groups(), (std::vector<std::u16string>{u"racing", u"Shooter"}));
    EXPECT_EQ(library.CurrentGroup(), u"racing");
    EXPECT_TRUE(library.Button(L::kNewMacro).enabled());
    // The drop-down lists the other group; picking it makes it current.
    display_.click(CenterOf(library.Button(L::kGroupList)));
    auto* menu = dynamic_cast<CMacroNameMenu*>(popups_.ProfileList());
    ASSERT_NE(menu, nullptr);
    // The drop-down holds only the group that is not current, so index 0 in the posted pick is
    // "Shooter".
    EXPECT_EQ(menu->List().count(), 1);
    library.post(suite::kMsgProfilePicked, 0, 0);
    platform::pump_messages();
    EXPECT_EQ(library.CurrentGroup(), u"Shooter");
    EXPECT_EQ(library.MacroNames(), (std::vector<std::u16string>{u"Burst", u"Fire"}));
    // The screenshot is cropped to the library's own rectangle, so the rest of the panel does not
    // affect the comparison.
    const platform::Bitmap shot = display_.screenshot(panel_).cropped(library.rect());
    EXPECT_EQ(CompareWithReference("macro_library", shot), "");
}

// Copying a group whose copy exists warns with kind 0; deleting asks with kind 1; after the last
// group the macro buttons are disabled.
TEST_F(MacroWindows, GroupCopyAndDeleteThroughTheButtons) {
    MakeMacro(u"Shooter", u"Fire", {kPressA, kReleaseA});
    // An empty Shooter-copy folder makes the copy collide with an existing group.
    fs::create_directories(platform::path::native(Macros() + u"Shooter-copy"));
    L library(popups_, Macros(), pictures_);
    ASSERT_TRUE(library.Create(panel_, {0, 48}));
    ASSERT_EQ(library.CurrentGroup(), u"Shooter");
    script_.then([&] {
        script_.next_in_new_window();
        display_.click(CenterOf(library.Button(L::kCopyMacro)));
    });
    AnswerWarning(suite::warning::kGroupCopyExists);
    script_.then([&] {
        script_.next_in_new_window();
        display_.click(CenterOf(library.Button(L::kDeleteMacro)));
    });
    AnswerWarning(suite::warning::kDeleteGroup);
    script_.then([&] {
        // Once the delete warning is answered with Enter, the group's folder is gone and the next
        // group becomes current.
        EXPECT_FALSE(fs::exists(platform::path::native(Macros() + u"Shooter")));
        EXPECT_EQ(library.CurrentGroup(), u"Shooter-copy");
        script_.next_in_new_window();
        display_.click(CenterOf(library.Button(L::kDeleteMacro)));
    });
    AnswerWarning(suite::warning::kDeleteGroup);
    script_.then([&] {
        EXPECT_EQ(library.CurrentGroup(), u"");
        for (int id : {L::kNewMacro, L::kEditMacro, L::kDeleteMacro, L::kCopyMacro}) {
            EXPECT_FALSE(library.Button(id).enabled()) << id;
        }
        // Ends run_message_loop below, which is what runs the queued steps in this test, since no
        // modal dialog is involved.
        platform::post_quit_message(0);
    });
    platform::run_message_loop();
    EXPECT_TRUE(script_.done());
}

TEST_F(MacroWindows, EditorDelayModesRecordTheirPauses) {
    struct Case {
        int button;
        std::vector<uint16_t> units; // of the press and the release 100 ms later
    };
    // Each mode's expected 15-bit pauses for the press and for the release 100 ms later. No delay
    // gives 0 and 0. Recorded delay gives 0 and 5. Fixed delay gives the field's value of 2 on
    // both.
    const Case cases[] = {
        {E::kNoDelay, {0, 0}}, {E::kRecordedDelay, {0, 5}}, {E::kFixedDelay, {2, 2}}};
    for (const Case& c : cases) {
        // A fresh clock and a fresh editor for each case, so every case starts from the same time
        // and an empty list.
        platform::ManualClock clock(10000);
        ScopedClock guard(clock);
        script_.then([&] {
            // A name is needed before recording starts (see RecordingWithoutANameAsksForOne).
            editor_->NameField().set_text(u"Fire");
            Click(c.button);
            Click(E::kRecord);
            EXPECT_TRUE(editor_->Recorder().Recording());
            EXPECT_FALSE(editor_->Button(E::kDelete).enabled());
            Key(0x41, 0);
            clock.advance(100);
            Key(0x41, 0x80);
            Click(E::kRecord);
            ASSERT_EQ(editor_->Steps().Count(), 2);
            for (int slot = 0; slot < 2; ++slot) {
                EXPECT_EQ(settings::FifteenBits(editor_->Steps().Events()[slot]), c.units[slot]);
            }
            const CMacroStepList& list = editor_->StepList();
            // The recorded key is shown with the US layout name of key 0x41.
            EXPECT_EQ(list.cell(list.row_count() - 1, 0), u"A");
            Click(E::kCancel);
        });
        RunEditor({u"G", {}, {}, false, {}});
        EXPECT_EQ(result_, 2);
        // Cancel writes nothing, even after a recording.
        EXPECT_FALSE(fs::exists(platform::path::native(MacroFile(u"G", u"Fire"))));
    }
}

TEST_F(MacroWindows, AReopenedMacroWhoseSavedDelayModeIs0RecordsNoPauses) {
    MakeMacro(u"G", u"Fire", {kPressA, kReleaseA});
    platform::ManualClock clock(10000);
    ScopedClock guard(clock);
    script_.then([&] {
        // A reopened macro given {2, 0, 1} opens with no delay and absolute mouse checked.
        EXPECT_TRUE(editor_->Button(E::kNoDelay).GetCheck());
        EXPECT_TRUE(editor_->Button(E::kAbsoluteMouse).GetCheck());
        Click(E::kRecord);
        Key(0x42, 0);
        clock.advance(300);
        Key(0x42, 0x80);
        Click(E::kRecord);
        // The two loaded events plus the two recorded ones. The release's pause stays 0 although
        // 300 ms passed.
        ASSERT_EQ(editor_->Steps().Count(), 4);
        EXPECT_EQ(settings::FifteenBits(editor_->Steps().Events()[3]), 0);
        Click(E::kCancel);
    });
    RunEditor({u"G", u"Fire", {}, true, {2, 0, 1}});
}

// Pressing Record with an empty name field raises a warning and does not start recording. Ok still
// ends the dialog with 1.
TEST_F(MacroWindows, RecordingWithoutANameAsksForOne) {
    script_.then([&] {
        script_.next_in_new_window();
        Click(E::kRecord);
    });
    AnswerWarning(suite::warning::kMacroNameRequired);
    script_.then([&] {
        EXPECT_FALSE(editor_->Recorder().Recording());
        Click(E::kOk);
    });
    RunEditor({u"G", {}, {}, false, {}});
    EXPECT_EQ(result_, 1);
}

// Saves with a pause inserted on the press (6000 ms: 300 units) and playback mode 2 with a
// repeat count of 0, then compares the file with one written from the expected record.
TEST_F(MacroWindows, SavedFileHoldsTheEditedStepsByteForByte) {
    // A repeat count of 7 opens in playback mode 2, with the count shown in the repeat field.
    MakeMacro(u"G", u"Old", {kPressA, kReleaseA}, 7);
    script_.then([&] {
        EXPECT_EQ(editor_->Playback(), settings::PlaybackMode::mode2);
        EXPECT_EQ(editor_->RepeatField().text(), u"7");
        // Two events show as three rows here, and clicking 8 pixels below the list's top selects
        // row 0.
        ASSERT_EQ(editor_->StepList().row_count(), 3);
        display_.click(editor_->StepList().screen_rect().top_left() + Point{40, 8});
        EXPECT_EQ(editor_->StepList().selected_row(), 0);
        Click(E::kFixedDelay);
        editor_->DelayField().set_text(u"6000");
        Click(E::kInsertDelay);
        EXPECT_EQ(editor_->StepList().row_count(), 4);
        editor_->RepeatField().set_text(u"0");
        editor_->NameField().set_text(u"New");
        Click(E::kOk);
    });
    RunEditor({u"G", u"Old", {}, true, {3, 1, 2}});
    EXPECT_EQ(result_, 1);
    // Saving under a new name removes the old file.
    EXPECT_FALSE(fs::exists(platform::path::native(MacroFile(u"G", u"Old"))));
    const std::u16string saved = MacroFile(u"G", u"New");
    MacroRecord expected{};
    // The expected record carries the saved file's own path and the plug-in skin's icon path,
    // because the byte comparison covers those fields too.
    platform::copy_to_array(expected.filePath, saved);
    platform::copy_to_array(expected.iconPath,
                            GeneratedSkins::get().plugin + u"Skins/res/93-1.bmp");
    expected.repeat = 0;
    // The inserted pause lands on the press. With the top bit kept, 0x81 and 0x2C give 0x12C in
    // the low fifteen bits, which is 300 units and matches the 6000 ms in the comment above at 20
    // ms a unit.
    expected.events[0] = {0x81, 0x2C, 0x04};
    expected.events[1] = kReleaseA;
    const std::u16string reference = Macros() + u"reference.macro";
    ASSERT_TRUE(settings::WriteMacroFile(expected, reference));
    EXPECT_EQ(ReadBytes(saved), ReadBytes(reference));
    MacroRecord read{};
    settings::ReadMacroFile(saved, read);
    // Read back, a repeat count of 0 maps to playback mode 4, not to the mode 2 it was saved with.
    EXPECT_EQ(settings::PlaybackFor(read.repeat).mode, settings::PlaybackMode::mode4);
    // The modes chosen are kept for the next edit: relative mouse, fixed delay, mode 2.
    const auto modes = ReadMacroEditorModes();
    EXPECT_EQ(modes.mouse, 3);
    EXPECT_EQ(modes.delay, 2);
    EXPECT_EQ(modes.playback, 2);
}

TEST_F(MacroWindows, DeleteAllTouchesTheFileOnlyOnOk) {
    MakeMacro(u"G", u"Keep", {kPressA, kReleaseA});
    // The file's bytes before any edit, compared twice below.
    const std::string before = ReadBytes(MacroFile(u"G", u"Keep"));
    script_.then([&] {
        Click(E::kDeleteAll);
        // Delete All empties only the list. The file stays byte-identical while the dialog is
        // open.
        EXPECT_EQ(editor_->StepList().row_count(), 0);
        EXPECT_EQ(ReadBytes(MacroFile(u"G", u"Keep")), before);
        Click(E::kCancel);
    });
    RunEditor({u"G", u"Keep", {}, true, {}});
    EXPECT_EQ(ReadBytes(MacroFile(u"G", u"Keep")), before);
    script_.then([&] {
        Click(E::kDeleteAll);
        // Ok with an empty list removes the macro's file instead of writing an empty one.
        Click(E::kOk);
    });
    RunEditor({u"G", u"Keep", {}, true, {}});
    EXPECT_FALSE(fs::exists(platform::path::native(MacroFile(u"G", u"Keep"))));
}

TEST_F(MacroWindows, NewMacroWithATakenNameWarnsAndStays) {
    // Each warning is answered and the editor stays open, so the same dialog can try another name
    // and is finally cancelled with result 2.
    MakeMacro(u"G", u"Fire", {kPressA, kReleaseA});
    script_.then([&] {
        editor_->NameField().set_text(u"Fire");
        script_.next_in_new_window();
        Click(E::kOk);
    });
    AnswerWarning(suite::warning::kNameExists);
    script_.then([&] {
        // A name containing a path separator and a parent folder is refused with its own warning
        // kind.
        editor_->NameField().set_text(u"../x");
        script_.next_in_new_window();
        Click(E::kOk);
    });
    AnswerWarning(suite::warning::kNameUnusable);
    script_.then([&] { Click(E::kCancel); });
    RunEditor({u"G", {}, {}, false, {}});
    EXPECT_EQ(result_, 2);
}

TEST_F(MacroWindows, EditorScreenshotWithARecordedList) {
    MakeMacro(u"G", u"Combo",
              {MacroEvent{0x80, 0x00, 0x0B}, MacroEvent{0x00, 0x05, 0x0B},
               MacroEvent{0x80, 0x06, 0x0C}, MacroEvent{0x00, 0x04, 0x0C},
               MacroEvent{0x07, 0xD0, 0xBE}, MacroEvent{0x07, 0xD0, 0xBC},
               MacroEvent{0x01, 0x90, 0xBF}, MacroEvent{0x00, 0xC8, 0xBD},
               MacroEvent{0x80, 0x0A, 0xB7}, MacroEvent{0x00, 0x05, 0xB7}});
    script_.then([&] {
        // Row 1 is the release's pause of 5 units shown as 100 ms, so pauses take rows of their
        // own in the list.
        EXPECT_EQ(editor_->StepList().cell(0, 0), u"H");
        EXPECT_EQ(editor_->StepList().cell(1, 0), u"Delay time 100  MS ");
        EXPECT_EQ(editor_->StepList().cell(7, 0), u"Absolute X:400  Y:200");
        // Row 0 is selected before the screenshot, so the reference includes the selection
        // highlight.
        display_.click(editor_->StepList().screen_rect().top_left() + Point{40, 8});
        const platform::Bitmap shot = display_.screenshot(*editor_);
        EXPECT_EQ(CompareWithReference("macro_editor", shot), "");
        Click(E::kCancel);
    });
    RunEditor({u"G", u"Combo", {}, true, {1, 1, 1}});
}

// Double clicks open the in-place number editor over a row; what it applies is limited.
TEST_F(MacroWindows, ValuesChangedInPlaceAreLimited) {
    MakeMacro(u"G", u"Move",
              {MacroEvent{0x80, 0x14, 0x04}, MacroEvent{0x00, 0x05, 0xBE},
               MacroEvent{0x00, 0x03, 0xBD}, MacroEvent{0x00, 0x00, 0x04}});
    struct Case {
        int row;
        // The x position picks which value in the row is edited: 100 lands on the first value and
        // 260 on the second.
        int x; // from the list's left edge
        std::u16string typed;
        std::u16string text; // the row's text afterwards
    };
    const Case cases[] = {
        {0, 100, u"700000", u"Delay time 610000 MS"},
        {2, 100, u"-40000", u"Relative X:-9999  Y:3"},
        {2, 260, u"40000", u"Relative X:-9999  Y:32767"},
    };
    script_.then([&] {
        CMacroStepList& list = editor_->StepList();
        for (const Case& c : cases) {
            const Rect cell = list.cell_rect(c.row, 0);
            const Point at{c.x, cell.top + cell.height() / 2};
            // The mouse is moved to the point before the messages are sent straight to the list,
            // with list-relative coordinates packed into the parameter.
            display_.move_mouse(list.screen_rect().top_left() + at);
            list.send(platform::msg::left_button_down, 0, platform::pack_point(at));
            list.send(platform::msg::left_button_double_click, 0, platform::pack_point(at));
            ASSERT_NE(editor_->ValueEditor(), nullptr) << c.row;
            display_.type(c.typed);
            display_.press_key(vk::enter);
            platform::pump_messages();
            EXPECT_EQ(list.cell(c.row, 0), c.text);
        }
        Click(E::kCancel);
    });
    RunEditor({u"G", u"Move", {}, true, {}});
}

TEST_F(MacroWindows, GroupNameDialogTakesTheTypedName) {
    script_.then([&] {
        // The step runs once the modal dialog below is active. The field starts with the name
        // given to the constructor.
        auto* dialog = dynamic_cast<CCreateFile*>(platform::input::active_window());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->NameField().text(), u"Shooter");
        dialog->NameField().set_text(u"Racer");
        display_.press_key(vk::enter);
    });
    CCreateFile dialog(&panel_, u"Shooter");
    // Enter accepts the dialog with result 1, and Name returns the text typed, not the initial
    // name.
    EXPECT_EQ(dialog.DoModal(), 1);
    EXPECT_EQ(dialog.Name(), u"Racer");
}

} // namespace
