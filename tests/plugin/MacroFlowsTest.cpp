// The macro library on the function panel's macro tab and the macro editor it opens, driven
// with clicks and keys on controls found in the description files: editing and deleting a
// library macro, the record button's blink and the input hook the editor gives back when it
// closes. The plug-in's folder here holds a stand-in hook library that keeps a log of its calls.
#include "FlowsFixture.h"
#include "KeepingTabs.h"
#include "platform/system/SharedLibrary.h"
#include "plugin/macros/MacroManageDlg.h"
#include "settings/MacroFile.h"
#include "ui/skin/WarningDlg.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
namespace vk = platform::vk;
using platform::Point;

// The warning that asks before a macro is deleted.
constexpr int32_t kDeleteMacroWarning = 2;

// A press of A and its release 100 ms later.
const MacroEvent kSteps[] = {{0x80, 0x00, 0x04}, {0x00, 0x05, 0x04}};

// The staged plug-in folder seen through links, with the logging hook library in the place of
// InputHook.so.
fs::path FolderWithRecordingHook(const fs::path& root) {
    const fs::path folder = root / "plugin";
    fs::create_directories(folder);
    for (const fs::directory_entry& entry : fs::directory_iterator(HALVRA_STAGE_PLUGIN)) {
        if (entry.path().filename() != "InputHook.so") {
            fs::create_symlink(entry.path(), folder / entry.path().filename());
        }
    }
    fs::create_symlink(RECORDING_INPUT_HOOK, folder / "InputHook.so");
    return folder;
}

class MacroFlows : public FlowsFixture {
protected:
    MacroFlows() {
        const fs::path folder = FolderWithRecordingHook(sandbox_.root());
        hook_ = platform::SharedLibrary::load(
            platform::path::from_native((folder / "InputHook.so").string()));
        app_.SetModuleFolder(platform::path::from_native(folder.string()));
        app_.SetTabFactory(KeepingTabs);
    }

    // The log of the hook library's calls since the last look.
    std::string HookCalls() {
        const std::string calls = hook_->function<const char*()>("hookcalls")();
        hook_->function<void()>("clearhookcalls")();
        return calls;
    }
    static std::u16string MacroFile(const std::u16string& group, const std::u16string& name) {
        return *settings::MacroFilePath(group, name);
    }
    static void MakeMacro(const std::u16string& group, const std::u16string& name) {
        ASSERT_TRUE(
            platform::path::create_folders(platform::path::join(settings::MacrosFolder(), group)));
        MacroRecord record{};
        record.repeat = 1;
        std::copy(std::begin(kSteps), std::end(kSteps), record.events);
        ASSERT_TRUE(settings::WriteMacroFile(record, MacroFile(group, name)));
    }
    static bool Exists(const std::u16string& path) {
        return fs::exists(platform::path::native(path));
    }
    CMacroManageDlg& Library() { return *dynamic_cast<CMacroManageDlg*>(g_panel->MacroTab()); }
    // The page with the panel on its macro tab.
    void OpenLibrary() {
        OpenPage();
        ClickAt(PanelControl("BUTTON_MACRO", "FUNCTION_DLG"));
    }
    // Replaces the text of the editor's field under the point by typing.
    void TypeInto(Point field, std::u16string_view text) {
        display_.click(field);
        display_.key_down(vk::control);
        display_.press_key(vk::key_a);
        display_.key_up(vk::control);
        display_.type(text);
    }
    void Editor(const std::string& item) { display_.click(DialogControl("MACRO_DLG", item)); }
    // Clicks a button of the editor and takes the pointer off it, so that it shows no hover.
    void EditorClickAway(const std::string& item) {
        Editor(item);
        display_.move_mouse(platform::input::active_window()->screen_rect().top_left() +
                            Point{4, 4});
    }
    // The record button as the editor shows it now.
    platform::Bitmap RecordButtonLook() {
        platform::Window* editor = platform::input::active_window();
        const LayoutBox box = Box("MACRO_DLG", "BUTTON_RECOED");
        return display_.screenshot(*editor).cropped(
            platform::Rect::from_xywh(box.left, box.top, box.width, box.height));
    }
    void AnswerWarning(int32_t kind, bool ok) {
        script_.then([=, this] {
            auto* warning = dynamic_cast<CWarningDlg*>(platform::input::active_window());
            EXPECT_EQ(warning ? warning->Type() : -1, kind);
            display_.press_key(ok ? vk::enter : vk::escape);
        });
    }

    std::unique_ptr<platform::SharedLibrary> hook_;
};

// A macro picked in the grid and opened with EDIT comes up in the editor under its name with
// its steps; saved under a new name, it replaces the old file and the grid shows the new name.
TEST_F(MacroFlows, EditingAMacroOfTheLibraryRenamesItAndKeepsItsSteps) {
    MakeMacro(u"Shooter", u"Fire");
    OpenLibrary();
    ASSERT_EQ(Library().CurrentGroup(), u"Shooter");
    ClickAt(FirstMacroCell());
    script_.then([&] { ClickOpening(LibraryControl("BUTTON_EDIT_MACRO")); });
    script_.then([&] {
        platform::Window* editor = platform::input::active_window();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->title(), suite::kMacroEditorTitle);
        const LayoutBox name = Box("MACRO_DLG", "EDIT_MACRONAME");
        const Point field =
            editor->screen_rect().top_left() + Point{name.left + 20, name.middle_y()};
        TypeInto(field, u"Rapid");
        Editor("BUTTON_OK");
    });
    RunScript();
    EXPECT_FALSE(Exists(MacroFile(u"Shooter", u"Fire")));
    ASSERT_TRUE(Exists(MacroFile(u"Shooter", u"Rapid")));
    MacroRecord saved{};
    EXPECT_EQ(settings::ReadMacroFile(MacroFile(u"Shooter", u"Rapid"), saved), 2);
    EXPECT_EQ(std::memcmp(saved.events, kSteps, sizeof kSteps), 0) << "the steps stay";
    EXPECT_EQ(Library().MacroNames(), std::vector<std::u16string>{u"Rapid"}) << "refreshed";
}

// DELETE with a macro picked asks with warning kind 2: Cancel keeps the file, OK deletes it,
// clears the pick and refreshes the grid.
TEST_F(MacroFlows, DeletingAMacroAsksWithWarningKind2First) {
    MakeMacro(u"Shooter", u"Fire");
    MakeMacro(u"Shooter", u"Aim");
    OpenLibrary();
    const std::vector<std::u16string> names = Library().MacroNames();
    ASSERT_EQ(names.size(), 2u);
    const std::u16string first = names.front();
    ClickAt(FirstMacroCell());
    script_.then([&] { ClickOpening(LibraryControl("BUTTON_DEL_MACRO")); });
    AnswerWarning(kDeleteMacroWarning, false);
    script_.then([&] {
        EXPECT_TRUE(Exists(MacroFile(u"Shooter", first)));
        ClickOpening(LibraryControl("BUTTON_DEL_MACRO"));
    });
    AnswerWarning(kDeleteMacroWarning, true);
    RunScript();
    EXPECT_FALSE(Exists(MacroFile(u"Shooter", first)));
    EXPECT_EQ(Library().MacroNames().size(), 1u);
    EXPECT_EQ(Library().Selected(), -1);
    EXPECT_FALSE(Library().Button(CMacroManageDlg::kExportMacro).enabled()) << "nothing picked";
}

// While recording, the record button changes its look every half second; stopped, it keeps the
// look it had before the recording.
TEST_F(MacroFlows, TheRecordButtonBlinksOnlyWhileRecording) {
    MakeMacro(u"Shooter", u"Fire");
    OpenLibrary();
    script_.then([&] { ClickOpening(LibraryControl("BUTTON_NEW_MACRO")); });
    script_.then([&] {
        platform::Window* editor = platform::input::active_window();
        const LayoutBox name = Box("MACRO_DLG", "EDIT_MACRONAME");
        TypeInto(editor->screen_rect().top_left() + Point{name.left + 20, name.middle_y()},
                 u"Burst");
        display_.move_mouse(editor->screen_rect().top_left() + Point{4, 4});
        const platform::Bitmap idle = RecordButtonLook();
        EditorClickAway("BUTTON_RECOED");
        std::vector<platform::Bitmap> looks;
        for (int i = 0; i < 4; ++i) {
            looks.push_back(RecordButtonLook());
            clock_.advance(500);
            platform::pump_messages();
        }
        EXPECT_NE(looks[0], looks[1]);
        EXPECT_EQ(looks[0], looks[2]);
        EXPECT_EQ(looks[1], looks[3]);
        EditorClickAway("BUTTON_RECOED");
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(RecordButtonLook(), idle) << "stopped, " << i * 500 << " ms on";
            clock_.advance(500);
            platform::pump_messages();
        }
        Editor("BUTTON_CANCEL");
    });
    RunScript();
}

// The editor gives the hooks back however it closes while recording: by Cancel, by OK (which
// stops the recording first, switching the hooks off twice as a stop does) and by the window's
// close.
TEST_F(MacroFlows, TheEditorRemovesTheHooksWhenItClosesWhileRecording) {
    MakeMacro(u"Shooter", u"Fire");
    OpenLibrary();
    const std::string installed = "enablehook(1) enablemousehook(1) installhook installmousehook "
                                  "enablehook(1) enablemousehook(1)";
    const std::string off = "enablehook(0) enablemousehook(0) ";
    const std::string removed = "removehook removemousehook";
    struct Case {
        const char* name;
        std::function<void()> close;
        std::string calls;
    };
    const Case cases[] = {
        {"Cancel", [&] { Editor("BUTTON_CANCEL"); }, off + removed},
        {"OK", [&] { Editor("BUTTON_OK"); }, off + off + removed},
        {"the window's close",
         [&] { platform::input::active_window()->post(platform::msg::close); }, off + removed},
    };
    for (const Case& c : cases) {
        script_.then([&] { ClickOpening(LibraryControl("BUTTON_NEW_MACRO")); });
        script_.then([&] {
            platform::Window* editor = platform::input::active_window();
            const LayoutBox name = Box("MACRO_DLG", "EDIT_MACRONAME");
            TypeInto(editor->screen_rect().top_left() + Point{name.left + 20, name.middle_y()},
                     u"Burst");
            HookCalls();
            Editor("BUTTON_RECOED");
            EXPECT_EQ(HookCalls(), installed) << c.name;
            c.close();
        });
        RunScript();
        EXPECT_EQ(HookCalls(), c.calls) << c.name;
        EXPECT_EQ(platform::desktop::find_window(suite::kMacroEditorTitle),
                  platform::WindowHandle{})
            << c.name;
    }
}

} // namespace
