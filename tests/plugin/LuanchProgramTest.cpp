#include "plugin/LuanchProgram.h"

#include "DialogScript.h"
#include "platform/base/Text.h"
#include "platform/display/HeadlessDisplay.h"
#include "platform/window/FileDialog.h"
#include "platform/window/Input.h"
#include "platform/window/VirtualKeys.h"
#include "suite/Titles.h"
#include "suite/WarningKinds.h"
#include "tests/support/TempFolder.h"
#include "tests/ui/skin/GeneratedSkins.h"
#include "tests/ui/skin/ParentWindow.h"
#include "tests/ui/skin/ScreenshotReference.h"
#include "ui/skin/WarningDlg.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

using platform::Point;
using platform::Rect;
using L = CLuanchProgram;
namespace vk = platform::vk;

Point CenterOf(const platform::Window& window) {
    const Rect r = window.screen_rect();
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

std::u16string Repeat(char16_t unit, size_t count) {
    return std::u16string(count, unit);
}

// The path field shows a long path's first 55 characters, never half of a surrogate pair.
TEST(LaunchProgramPath, ShownCutAtFiftyFiveCharacters) {
    const std::u16string pair = u"\U0001F3AE";
    struct Case {
        std::u16string path;
        std::u16string shown;
    };
    const Case cases[] = {
        {u"", u""},
        {Repeat(u'a', 54), Repeat(u'a', 54)},
        {Repeat(u'a', 55), Repeat(u'a', 55)},
        {Repeat(u'a', 56), Repeat(u'a', 55)},
        {Repeat(u'a', 60), Repeat(u'a', 55)},
        {Repeat(u'a', 54) + pair + u"x", Repeat(u'a', 54)},
        {Repeat(u'a', 53) + pair + u"x", Repeat(u'a', 53) + pair},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(L::ShownPath(c.path), c.shown) << c.path.size();
    }
}

// The dialog over the hub window, with the plug-in's module; a folder for the files chosen.
class LaunchDialog : public ::testing::Test {
protected:
    void SetUp() override {
        hub_.set_module(&GeneratedSkins::get().plugin_module);
        hub_.make(Rect::from_xywh(0, 0, 1000, 640));
        platform::input::activate(hub_);
    }

    std::u16string File(std::string_view name, std::string_view content = "x") {
        std::ofstream(folder_.folder() + std::string(name)) << content;
        return folder_.folder16() + platform::utf8_to_utf16(std::string(name));
    }
    // Runs the dialog while the queued steps play; every step must have run.
    int Run() {
        L dialog(&hub_);
        EXPECT_TRUE(dialog.CreateDialog());
        dialog_ = &dialog;
        const int result = dialog.DoModal();
        dialog_ = nullptr;
        EXPECT_TRUE(script_.done());
        program_ = dialog.ProgramPath();
        icon_ = dialog.IconPath();
        return result;
    }
    void Click(int id) { display_.click(CenterOf(dialog_->Button(id))); }
    void ClickOpening(int id) {
        script_.next_in_new_window();
        Click(id);
    }
    static int32_t ShownWarning() {
        auto* warning = dynamic_cast<CWarningDlg*>(platform::input::active_window());
        return warning ? warning->Type() : -1;
    }
    // A warning of the kind is on screen; it is closed.
    void ExpectWarning(int32_t kind) {
        script_.then([=, this] {
            EXPECT_EQ(ShownWarning(), kind);
            display_.press_key(vk::enter);
        });
    }
    // OK, which ends the dialog when a program is chosen; without one the test fails and the
    // dialog is cancelled rather than left waiting.
    void Accept() {
        if (!dialog_->Button(L::kOk).enabled()) {
            ADD_FAILURE() << "OK is disabled";
            display_.press_key(vk::escape);
            return;
        }
        Click(L::kOk);
    }
    bool DialogActive() const {
        return platform::input::active_window() == static_cast<platform::Window*>(dialog_);
    }

    TempFolder folder_;
    platform::HeadlessDisplay display_;
    ParentWindow hub_;
    DialogScript script_;
    L* dialog_ = nullptr;
    std::u16string program_;
    std::u16string icon_;
};

// A 60-character path is shown cut, its tool tip and the result hold it whole; no picture
// chosen gives an empty icon path.
TEST_F(LaunchDialog, LongPathIsShownCutAndKeptWhole) {
    const std::u16string path = File(std::string(60 - folder_.folder().size(), 'g'), "#!/bin/sh\n");
    ASSERT_EQ(path.size(), 60u);
    platform::file_dialog::push_scripted_answer(path);
    script_.then([&] {
        EXPECT_EQ(platform::input::active_window()->title(), suite::kLaunchProgramTitle);
        Click(L::kChoose);
        EXPECT_EQ(dialog_->Button(L::kPath).Caption().text, path.substr(0, 55));
        EXPECT_EQ(dialog_->Button(L::kPath).ToolTipText(), path);
        Accept();
    });
    EXPECT_EQ(Run(), kDialogOk);
    EXPECT_EQ(program_, path);
    EXPECT_EQ(icon_, u"");
}

// OK is taken only with a program: at once, after clearing the chosen one, or by Enter.
TEST_F(LaunchDialog, OkNeedsAProgram) {
    platform::file_dialog::push_scripted_answer(u"/usr/bin/env");
    script_.then([&] {
        EXPECT_FALSE(dialog_->Button(L::kOk).enabled());
        Click(L::kOk);
        display_.press_key(vk::enter);
        EXPECT_TRUE(DialogActive());
        Click(L::kChoose);
        EXPECT_TRUE(dialog_->Button(L::kOk).enabled());
        Click(L::kClear);
        EXPECT_EQ(dialog_->Button(L::kPath).Caption().text, u"");
        EXPECT_FALSE(dialog_->Button(L::kOk).enabled());
        Click(L::kOk);
        EXPECT_TRUE(DialogActive());
        display_.press_key(vk::escape);
    });
    EXPECT_EQ(Run(), kDialogCancel);
}

// What the file choices give: a shortcut and a program are taken as chosen, a cancelled choice
// keeps the program, a path with a line break is refused with the warning and clears it; the
// choice starts in the program folder.
TEST_F(LaunchDialog, ProgramChoices) {
    const std::u16string shortcut = File("game.desktop", "[Desktop Entry]\nExec=/opt/game\n");
    const std::u16string broken = File("line\nbreak");
    platform::file_dialog::push_scripted_answer(shortcut);
    platform::file_dialog::push_scripted_answer(std::nullopt);
    platform::file_dialog::push_scripted_answer(broken);
    platform::file_dialog::push_scripted_answer(u"/usr/bin/true");
    script_.then([&] {
        Click(L::kChoose);
        EXPECT_EQ(dialog_->Button(L::kPath).Caption().text, shortcut);
        EXPECT_EQ(platform::file_dialog::last_options().folder, u"/usr/bin/");
        Click(L::kChoose);
        EXPECT_EQ(dialog_->Button(L::kPath).Caption().text, shortcut);
        ClickOpening(L::kChoose);
    });
    ExpectWarning(suite::warning::kNameUnusable);
    script_.then([&] {
        EXPECT_EQ(dialog_->Button(L::kPath).Caption().text, u"");
        EXPECT_FALSE(dialog_->Button(L::kOk).enabled());
        Click(L::kChoose);
        Accept();
    });
    EXPECT_EQ(Run(), kDialogOk);
    EXPECT_EQ(program_, u"/usr/bin/true");
}

// A picture starts in "Skins/res_region/"; one that does not load is refused with the warning
// and keeps the picture chosen before.
TEST_F(LaunchDialog, PictureChoices) {
    const std::u16string picture =
        GeneratedSkins::get().plugin + u"Skins/res_region/program_game.png";
    const std::u16string damaged = File("damaged.png", "not a picture");
    platform::file_dialog::push_scripted_answer(picture);
    platform::file_dialog::push_scripted_answer(damaged);
    platform::file_dialog::push_scripted_answer(u"/usr/bin/env");
    script_.then([&] {
        Click(L::kPicture);
        EXPECT_EQ(platform::file_dialog::last_options().folder,
                  GeneratedSkins::get().plugin + u"Skins/res_region/");
        ClickOpening(L::kPicture);
    });
    ExpectWarning(suite::warning::kFileUnreadable);
    script_.then([&] {
        Click(L::kChoose);
        EXPECT_EQ(CompareWithReference("launch_program", display_.screenshot(*dialog_)), "");
        Accept();
    });
    EXPECT_EQ(Run(), kDialogOk);
    EXPECT_EQ(icon_, picture);
    EXPECT_EQ(program_, u"/usr/bin/env");
}

} // namespace
