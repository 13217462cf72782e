/*
 * Drives the profile manager and the profile editor as modal dialogs on a headless display, then
 * checks what they leave in the profile list and the settings files. Each test queues steps on a
 * DialogScript and then starts the dialog's modal loop. The steps run inside that loop and click
 * or type through the display. A step queued after next_in_new_window runs inside the dialog that
 * the click opens. manager_ points at the running manager only while RunManager is inside DoModal,
 * so every helper that reads it must be called from a step. Checks on disk come after the loop has
 * ended.
 */
#include "DialogScript.h"
#include "platform/display/HeadlessDisplay.h"
#include "platform/system/PrivateProfile.h"
#include "platform/window/FileDialog.h"
#include "platform/window/Input.h"
#include "platform/window/VirtualKeys.h"
#include "plugin/GameProfileManage.h"
#include "plugin/ManageModeProfile.h"
#include "tests/settings/ProfileListFolder.h"
#include "tests/ui/skin/GeneratedSkins.h"
#include "tests/ui/skin/ParentWindow.h"
#include "tests/ui/skin/ScreenshotReference.h"
#include "ui/skin/WarningDlg.h"

#include <fstream>
#include <sys/stat.h>

namespace {

using platform::Point;
using platform::Rect;
using settings::ReadModeProfileID;
using Names = std::vector<std::u16string>;
namespace vk = platform::vk;
using M = CManageModeProfile;
using E = CGameProfileManage;

// Midpoint of the window's screen rectangle, used as the click target for buttons; a rectangle
// from (0, 0) to (1000, 640) gives (500, 320).
Point CenterOf(const platform::Window& window) {
    const Rect r = window.screen_rect();
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// The hub window with the plug-in's module, the user's settings folder and the manager's owner.
class ProfileDialogs : public ProfileListFolder {
protected:
    void SetUp() override {
        ProfileListFolder::SetUp();
        // Writes to the settings files are made non-durable for the test, and TearDown turns them
        // back on, since the switch is global to the platform.
        platform::profile::set_durable_writes(false);
        hub_.set_module(&GeneratedSkins::get().plugin_module);
        hub_.make(Rect::from_xywh(0, 0, 1000, 640));
        // Input is routed to the hub so the display's clicks and keys reach it and the dialogs it
        // owns.
        platform::input::activate(hub_);
    }
    void TearDown() override {
        platform::profile::set_durable_writes(true);
        ProfileListFolder::TearDown();
    }

    // Runs the manager while the script plays; every step must have run.
    void RunManager() {
        M manager(&hub_, saved_);
        // An ASSERT in a void helper returns from it at once, so no loop runs if creation fails.
        ASSERT_TRUE(manager.CreateDialog());
        // The manager lives on this frame, so manager_ is set only for the modal loop and reset
        // after it; a step run outside the loop would find it null.
        manager_ = &manager;
        manager.DoModal();
        manager_ = nullptr;
        // A step still queued here means the dialog closed before the script reached it.
        EXPECT_TRUE(script_.done());
    }
    void ClickTile(int index) {
        CProfileTileList& list = manager_->List();
        // Row 0 and column index: the tiles lie in one row, with one column per profile.
        const Rect cell = list.cell_rect(0, index);
        // The cell rectangle is relative to the list, so it is offset by the list's screen origin
        // and then moved 20 pixels inward to land inside the tile; a cell at (200, 0) in a list at
        // (10, 50) is clicked at (230, 70).
        display_.click(list.screen_rect().top_left() + Point{cell.left + 20, cell.top + 20});
    }
    void Click(int id) { display_.click(CenterOf(manager_->Button(id))); }
    // A click that opens a modal dialog: the script's next step runs inside it.
    void ClickOpening(platform::Window& button) {
        script_.next_in_new_window();
        display_.click(CenterOf(button));
    }
    void Open(int id) { ClickOpening(manager_->Button(id)); }
    // The active window must be the editor when this is called; the cast gives access to its
    // buttons and fields.
    static E& Editor() { return *dynamic_cast<E*>(platform::input::active_window()); }
    void ClickEditor(int id) { display_.click(CenterOf(Editor().Button(id))); }
    void OpenFromEditor(int id) { ClickOpening(Editor().Button(id)); }
    // The kind of the warning on screen, -1 when none.
    static int32_t ShownWarning() {
        auto* warning = dynamic_cast<CWarningDlg*>(platform::input::active_window());
        return warning ? warning->Type() : -1;
    }
    void AnswerWarning(int32_t expected, bool ok) {
        // The lambda runs later, inside the warning, so it copies expected and ok instead of
        // referring to parameters that are gone by then; Enter accepts the warning and Escape
        // declines it.
        script_.then([=, this] {
            EXPECT_EQ(ShownWarning(), expected);
            display_.press_key(ok ? vk::enter : vk::escape);
        });
    }

    platform::HeadlessDisplay display_;
    ParentWindow hub_;
    DialogScript script_;
    M* manager_ = nullptr;
};

TEST_F(ProfileDialogs, ButtonsFollowTheSelectionAndDeleteSparesProfilesInUse) {
    // The second list gives the profile indexes the modes use, here 0, 1 and 3, which are the
    // tiles whose Delete button stays disabled.
    MakeProfiles({u"P0", u"P1", u"P2", u"P3"}, {0, 1, 3});
    struct Case {
        int tile;
        bool delete_enabled;
    };
    script_.then([&] {
        EXPECT_EQ(manager_->List().column_count(), 4);
        EXPECT_EQ(manager_->Selected(), -1);
        // Before any selection, only the buttons that need no profile are enabled.
        for (int id : {M::kEdit, M::kDelete, M::kCopy, M::kReset, M::kExport}) {
            EXPECT_FALSE(manager_->Button(id).enabled()) << id;
        }
        for (int id : {M::kExit, M::kNew, M::kImport}) {
            EXPECT_TRUE(manager_->Button(id).enabled()) << id;
        }
        // Each case clicks one tile and checks that Delete follows whether that profile is in use,
        // while Edit is enabled for every tile.
        for (const Case c : {Case{0, false}, Case{1, false}, Case{2, true}, Case{3, false}}) {
            ClickTile(c.tile);
            EXPECT_EQ(manager_->Selected(), c.tile);
            EXPECT_EQ(manager_->Button(M::kDelete).enabled(), c.delete_enabled) << c.tile;
            EXPECT_TRUE(manager_->Button(M::kEdit).enabled());
        }
        // Escape ends the manager's modal loop, which lets RunManager return.
        display_.press_key(vk::escape);
    });
    RunManager();
}

TEST_F(ProfileDialogs, DeleteAsksFirstAndKeepsTheSelectionOnItsIndex) {
    // The modes use indexes 0, 1 and 4, so only P2 and P3 are free; P2 is the one selected.
    MakeProfiles({u"P0", u"P1", u"P2", u"P3", u"P4"}, {0, 1, 4});
    script_.then([&] { ClickTile(2); }).then([&] { Open(M::kDelete); });
    // The first answer declines, so the list must be unchanged afterwards.
    AnswerWarning(3, false);
    script_.then([&] {
        EXPECT_EQ(ListedNames(), (Names{u"P0", u"P1", u"P2", u"P3", u"P4"}));
        Open(M::kDelete);
    });
    AnswerWarning(3, true);
    script_.then([&] {
        EXPECT_EQ(ListedNames(), (Names{u"P0", u"P1", u"P3", u"P4"}));
        // The selection keeps index 2, which now holds P3 instead of the deleted P2.
        EXPECT_EQ(manager_->Selected(), 2);
        EXPECT_EQ(manager_->List().SelectedCell().column, 2);
        EXPECT_EQ(manager_->List().cell(0, 2), u"P3");
        Click(M::kExit);
    });
    RunManager();
    EXPECT_FALSE(Exists(ProfilePath(u"P2")));
    // Indexes above the deleted one move down: the mode that used P4 at index 4 now reads 3, while
    // the modes at 0 and 1 keep theirs.
    EXPECT_EQ(ReadModeProfileID(2), 3);
}

// New through the editor: a name typed with a 21st character refused, a program chosen, then a
// second choice cancelled (clearing that slot), and OK.
TEST_F(ProfileDialogs, NewProfileThroughTheEditor) {
    MakeProfiles({u"P0", u"P1", u"P2"}, {0, 1, 2});
    // The scripted answers are used in the order pushed: the first choice gets /usr/bin/env, the
    // second /usr/bin/true, and the third is cancelled.
    platform::file_dialog::push_scripted_answer(u"/usr/bin/env");
    platform::file_dialog::push_scripted_answer(u"/usr/bin/true");
    platform::file_dialog::push_scripted_answer(std::nullopt);
    // Tile 0 is selected first, so the new profile is placed right after it.
    script_.then([&] { ClickTile(0); }).then([&] { Open(M::kNew); });
    script_.then([&] {
        // Twenty-one characters are typed, and the field keeps the first twenty.
        display_.type(u"A123456789B123456789C");
        EXPECT_EQ(Editor().NameField().text(), u"A123456789B123456789");
        ClickEditor(E::kChooseProgram);
        // last_options holds the options of the dialog just opened by the first choice.
        EXPECT_EQ(platform::file_dialog::last_options().folder, u"/usr/bin/");
        ClickEditor(E::kChooseProgram + 2);
        EXPECT_EQ(Editor().ProgramText(2), u"/usr/bin/true");
        // The third answer is a cancel, and it clears slot 2 instead of keeping its earlier
        // program; slot 0 keeps its own.
        ClickEditor(E::kChooseProgram + 2);
        EXPECT_EQ(Editor().ProgramText(2), u"");
        EXPECT_EQ(Editor().ProgramText(0), u"/usr/bin/env");
        ClickEditor(E::kOk);
    });
    script_.then([&] {
        // The new profile sits at index 1, right after the selected P0.
        EXPECT_EQ(ListedNames(), (Names{u"P0", u"A123456789B123456789", u"P1", u"P2"}));
        Click(M::kExit);
    });
    RunManager();
    // The first program is stored as LinkExe0 under the GROUP section of the new profile's file.
    EXPECT_EQ(
        platform::profile::read_text(ProfilePath(u"A123456789B123456789"), u"GROUP", u"LinkExe0"),
        u"/usr/bin/env");
    // Mode IDs at or past the insertion point move up by one: 0, 1, 2 become 0, 2, 3.
    EXPECT_EQ((std::array{ReadModeProfileID(0), ReadModeProfileID(1), ReadModeProfileID(2)}),
              (std::array{0, 2, 3}));
}

// The editor alone, over the hub window, with the profile list it checks names against.
class ProfileEditor : public ProfileDialogs {
protected:
    // Runs the editor while the steps queued before play.
    int RunEditor(bool edit, const std::u16string& name) {
        // The editor gets the profile list as it is on disk, and it checks typed names against
        // that list.
        const auto list = settings::ReadProfileList();
        E editor(&hub_, list, edit);
        // The picture and the three program slots start empty.
        editor.SetData({name, u"", {}});
        // The queued steps run inside this call; OK ends it with 1 and Cancel with 2, as the tests
        // check.
        const int result = editor.DoModal();
        EXPECT_TRUE(script_.done());
        // The data is read after the loop, so it holds what the editor had when it closed, after
        // Cancel as well.
        result_ = editor.GetData();
        return result;
    }
    settings::ProfileEdit result_;
};

TEST_F(ProfileEditor, NamesAreCheckedAgainstTheListOrTheFiles) {
    MakeProfiles({u"GAME", u"Other", u"P2"}, {0, 1, 2});
    // A profile file named Race exists on disk but is not in the list, and the edit cases use it.
    WriteText(ProfilePath(u"Race"), u"[GROUP]\r\n");
    struct Case {
        const char* what;
        bool edit;
        std::u16string old_name;
        std::u16string typed;
        int32_t warning; // -1: accepted
    };
    // Names clash regardless of letter case: "game" clashes with the listed GAME, and renaming
    // GAME to "race" clashes with the Race file, while changing only the case of one's own name is
    // accepted.
    const Case cases[] = {
        {"new, listed in another case", false, u"", u"game", 8},
        {"new, free name", false, u"", u"Race2", -1},
        {"new, path separator", false, u"", u"a/b", 12},
        {"new, blank at the end", false, u"", u"Race ", 12},
        {"edit, letter case only", true, u"GAME", u"Game", -1},
        {"edit, file of the name exists", true, u"GAME", u"race", 8},
        {"edit, listed name", true, u"GAME", u"other", 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool refused = c.warning >= 0;
        // Capturing c by reference holds because RunEditor runs these steps before this loop
        // iteration ends.
        script_.then([&] {
            Editor().NameField().set_text(c.typed);
            // A refused name opens the warning as a modal, so the next step must run inside it; an
            // accepted name closes the editor directly.
            refused ? OpenFromEditor(E::kOk) : ClickEditor(E::kOk);
        });
        if (refused) {
            script_.then([&] {
                EXPECT_EQ(ShownWarning(), c.warning);
                display_.press_key(vk::enter);
            });
            // After the warning the editor is still open, and Cancel ends it.
            script_.then([&] {
                EXPECT_TRUE(dynamic_cast<E*>(platform::input::active_window()));
                ClickEditor(E::kCancel);
            });
        }
        const int result = RunEditor(c.edit, c.old_name);
        // Refused cases end through Cancel, so they return 2.
        EXPECT_EQ(result, refused ? 2 : 1);
        if (!refused) {
            EXPECT_EQ(result_.name, c.typed);
        }
    }
}

TEST_F(ProfileEditor, EmptyNameAndEnterOrEscapeLeaveTheEditorOpen) {
    script_.then([&] {
        // Neither Enter nor Escape closes the editor, and OK with an empty name shows no warning
        // and leaves it open.
        display_.press_key(vk::enter);
        display_.press_key(vk::escape);
        ClickEditor(E::kOk);
        EXPECT_EQ(ShownWarning(), -1);
        EXPECT_TRUE(dynamic_cast<E*>(platform::input::active_window()));
        ClickEditor(E::kCancel);
    });
    EXPECT_EQ(RunEditor(false, u""), 2);
}

// The picture is copied into the user's picture folder when it is chosen and stays there when
// the editor is then cancelled.
TEST_F(ProfileEditor, ChosenPictureIsCopiedEvenWhenTheEditorIsCancelled) {
    const std::u16string picture = GeneratedSkins::get().plugin + u"Skins/Profie_Image/Racing.png";
    platform::file_dialog::push_scripted_answer(picture);
    script_.then([&] {
        ClickEditor(E::kChoosePicture);
        // The field shows only the file name of the chosen path.
        EXPECT_EQ(Editor().PictureText(), u"Racing.png");
        ClickEditor(E::kCancel);
    });
    EXPECT_EQ(RunEditor(false, u""), 2);
    // The file dialog opened in the folder of the plug-in's pictures.
    EXPECT_EQ(platform::file_dialog::last_options().folder,
              GeneratedSkins::get().plugin + u"Skins/Profie_Image/");
    // The copy in the user's picture folder matches the chosen file byte for byte, even though the
    // editor was cancelled.
    EXPECT_EQ(ReadBytes(UserFolder() + u"MECHANICAL/Skins/Profile/Racing.png"), ReadBytes(picture));
}

// A desktop shortcut links its program; a path the settings files cannot hold is refused with
// the warning and leaves the slot empty.
TEST_F(ProfileEditor, ProgramChoicesTheFilesCanHold) {
    const std::u16string shortcut = Root() + u"game.desktop";
    // The Exec line gives the program followed by an argument, and only the program path lands in
    // the slot.
    WriteBytes(shortcut, "[Desktop Entry]\nType=Application\nExec=/opt/game/run --fast\n");
    platform::file_dialog::push_scripted_answer(shortcut);
    // A file whose name holds a line break, which the settings files cannot store.
    const std::u16string broken = Root() + u"line\nbreak";
    WriteBytes(broken, "x");
    // The answers come in order: the shortcut for slot 0, then /usr/bin/env for slot 1, then the
    // broken name for slot 1 again.
    platform::file_dialog::push_scripted_answer(u"/usr/bin/env");
    platform::file_dialog::push_scripted_answer(broken);
    script_.then([&] {
        ClickEditor(E::kChooseProgram);
        EXPECT_EQ(Editor().ProgramText(0), u"/opt/game/run");
        ClickEditor(E::kChooseProgram + 1);
        EXPECT_EQ(Editor().ProgramText(1), u"/usr/bin/env");
        // The refused choice opens a warning, so the next step runs inside it.
        OpenFromEditor(E::kChooseProgram + 1);
    });
    script_.then([&] {
        EXPECT_EQ(ShownWarning(), 12);
        display_.press_key(vk::enter);
    });
    script_.then([&] {
        // The refusal empties slot 1, which held /usr/bin/env before.
        EXPECT_EQ(Editor().ProgramText(1), u"");
        Editor().NameField().set_text(u"Game");
        ClickEditor(E::kOk);
    });
    EXPECT_EQ(RunEditor(false, u""), 1);
    EXPECT_EQ(result_.programs, (std::array<std::u16string, 3>{u"/opt/game/run", u"", u""}));
}

TEST_F(ProfileDialogs, ImportOfAListedNameShowsTheWarningAndImportsNothing) {
    MakeProfiles({u"GAME", u"P1", u"P2"}, {0, 1, 2});
    // The file's name without its extension matches the listed GAME apart from letter case.
    const std::u16string chosen = Root() + u"game.ini";
    WriteText(chosen, u"[GROUP]\r\nLinkExe0=/usr/bin/x\r\n");
    platform::file_dialog::push_scripted_answer(chosen);
    script_.then([&] { Open(M::kImport); });
    // Accepting the warning still imports nothing.
    AnswerWarning(8, true);
    script_.then([&] { Click(M::kExit); });
    RunManager();
    EXPECT_EQ(ListedNames(), (Names{u"GAME", u"P1", u"P2"}));
    // The chosen file keeps the contents written to it.
    EXPECT_EQ(ReadBytes(chosen), Utf16File(u"[GROUP]\r\nLinkExe0=/usr/bin/x\r\n"));
}

// The manager with several tiles, pictures among them and one selected, and the editor of a
// profile, as a user sees them.
TEST_F(ProfileDialogs, Screenshots) {
    const std::u16string pictures = GeneratedSkins::get().plugin + u"Skins/Profie_Image/";
    // Five profiles, four of them with picture names: three of those files are copied into the
    // user's picture folder, Missing.png is not, and the fifth profile has no picture name.
    const Names names{u"Shooter", u"Racing", u"Office", u"Strategy", u"Profile 5"};
    const Names icons{u"Shooter.png", u"Racing.png", u"Work.png", u"Missing.png", u""};
    MakeProfiles(names, {0, 1, 2});
    for (int32_t i = 0; i < 4; ++i) {
        // Each descriptor is read, given its picture name and written back, so its other fields
        // are kept.
        tagPROFILE_ICONINFO descriptor{};
        settings::ReadDescriptor(i, descriptor);
        platform::copy_to_array(descriptor.ProfileIconName, icons[static_cast<size_t>(i)]);
        settings::WriteDescriptor(descriptor, i);
        if (i < 3) {
            WriteBytes(UserFolder() + u"MECHANICAL/Skins/Profile/" + icons[static_cast<size_t>(i)],
                       ReadBytes(pictures + icons[static_cast<size_t>(i)]));
        }
    }
    script_.then([&] { ClickTile(1); });
    script_.then([&] {
        // Four loaded pictures are counted here, although only three of the files were copied.
        EXPECT_EQ(manager_->List().LoadedPictureCount(), 4u);
        // The outline follows a click after a short delay; shown now, the picture is fixed.
        manager_->List().SetSelectedCell({0, 1});
        // The list is repainted at once, so the screenshot shows the outline.
        manager_->update();
        // An empty string means the screenshot matches the reference picture.
        EXPECT_EQ(CompareWithReference("profile_manager", display_.screenshot(*manager_)), "");
        Open(M::kEdit);
    });
    script_.then([&] {
        Editor().NameField().set_text(u"Racing");
        EXPECT_EQ(CompareWithReference("profile_editor", display_.screenshot(Editor())), "");
        ClickEditor(E::kCancel);
    });
    script_.then([&] { Click(M::kExit); });
    // Profile 1 gets a name, a picture and a program before the manager starts, so the editor
    // opened on it shows them.
    settings::ProfileEdit racing{u"Racing", u"Racing.png", {u"/usr/games/racer", u"", u""}};
    ASSERT_EQ(settings::EditProfile(1, racing), settings::ProfileOutcome::done);
    RunManager();
}

} // namespace
