/*
 * Runs the launch-program dialog. CreateDialog builds the owned window, loads its skin pictures,
 * and sizes the window to the normal picture. It then sets up the seven skinned buttons and starts
 * with no program. Commands arrive as the low word of a command message and go to OnCommand by
 * button identifier. SetProgram is the one place that changes the program, and it updates the
 * caption, tool tip and OK's state together. The picture path is kept only after its file loads.
 */
#include "plugin/LuanchProgram.h"

#include "platform/gfx/Canvas.h"
#include "platform/gfx/PictureLoading.h"
#include "platform/system/PrivateProfile.h"
#include "platform/window/FileDialog.h"
#include "platform/window/MessageNumbers.h"
#include "platform/window/ModalDialog.h"
#include "platform/window/Params.h"
#include "plugin/PluginPictures.h"
#include "plugin/ProfileFileDialogs.h"
#include "suite/Titles.h"
#include "suite/WarningKinds.h"
#include "ui/skin/ButtonPainting.h"
#include "ui/skin/SetUpSkinButton.h"
#include "ui/skin/WarningDlg.h"

namespace msg = platform::msg;

namespace {

constexpr std::u16string_view kSection = u"LAUNCH_DLG";
constexpr int kPathMargin = 10;

bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

} // namespace

CLuanchProgram::CLuanchProgram(platform::Window* owner) : COwnedDialog(owner) {}

// The window is destroyed here, while the dialog's members still exist.
CLuanchProgram::~CLuanchProgram() {
    destroy();
}

std::u16string CLuanchProgram::ShownPath(std::u16string_view path) {
    // A path of up to 55 UTF-16 units is shown whole.
    if (path.size() <= kShownLength) {
        return std::u16string(path);
    }
    // Never half a character: a pair of surrogates stays whole or goes whole.
    const size_t cut = IsLowSurrogate(path[kShownLength]) ? kShownLength - 1 : kShownLength;
    return std::u16string(path.substr(0, cut));
}

bool CLuanchProgram::CreateDialog() {
    if (!CreateOwnedWindow(suite::kLaunchProgramTitle)) {
        return false;
    }
    pictures_ = LoadPluginDialogPictures(*this, kSection, kMainSkinItems);
    set_rect(platform::Rect::from_size(pictures_.normal.size()));
    SetUpControls();
    // This must follow SetUpControls, because it writes to path_ and ok_; with an empty path it
    // also disables OK.
    SetProgram({});
    return true;
}

void CLuanchProgram::SetUpControls() {
    const SkinSet skins = ButtonSkins(pictures_);
    auto set_up = [&](CBitmapBtn& button, std::u16string_view item, int id, int alignment,
                      int margin) {
        SetUpSkinButton(button, kSection, item, *this, true, alignment, margin, -1, skins, id);
    };
    // The title gets identifier 0, which OnCommand ignores.
    set_up(title_, u"TEXT_TITLE", 0, kAlignCenter, 0);
    set_up(path_, u"BUTTON_EXEPATH", kPath, kAlignLeft, kPathMargin);
    set_up(choose_, u"BUTTON_EXEOPENPATH", kChoose, kAlignCenter, 0);
    set_up(clear_, u"BUTTON_EXEDELETEPATH", kClear, kAlignCenter, 0);
    set_up(picture_, u"BUTTON_CHANGEICON", kPicture, kAlignCenter, 0);
    set_up(cancel_, u"BUTTON_CANCEL", kCancel, kAlignCenter, 0);
    set_up(ok_, u"BUTTON_OK", kOk, kAlignCenter, 0);
}

CBitmapBtn& CLuanchProgram::Button(int id) {
    switch (id) {
    case kOk:
        return ok_;
    case kCancel:
        return cancel_;
    case kPath:
        return path_;
    case kChoose:
        return choose_;
    case kClear:
        return clear_;
    // kPicture and any unknown identifier both return the picture button.
    default:
        return picture_;
    }
}

void CLuanchProgram::OnCommand(int id) {
    switch (id) {
    case kOk:
        return OnOk();
    case kCancel:
        return end_modal(kDialogCancel);
    case kChoose:
        return ChooseProgram();
    case kClear:
        return SetProgram({});
    case kPicture:
        return ChoosePicture();
    default:
        return;
    }
}

void CLuanchProgram::OnOk() {
    // Both the OK click and Enter pass through here, so neither can close the dialog without a
    // program.
    if (!program_.empty()) {
        end_modal(kDialogOk);
    }
}

void CLuanchProgram::ChooseProgram() {
    const auto chosen = platform::open_file_dialog(ProgramDialogOptions(this));
    // A cancelled file dialog changes nothing.
    if (!chosen) {
        return;
    }
    if (!platform::profile::can_hold(*chosen)) {
        // An unusable program also clears the earlier program, which disables OK again.
        SetProgram({});
        Warn(suite::warning::kNameUnusable);
        return;
    }
    SetProgram(*chosen);
}

void CLuanchProgram::SetProgram(std::u16string path) {
    program_ = std::move(path);
    path_.SetCaption(ShownPath(program_));
    path_.SetToolTipText(program_);
    path_.invalidate();
    ok_.enable(!program_.empty());
}

void CLuanchProgram::ChoosePicture() {
    const auto chosen = platform::open_file_dialog(IconDialogOptions(this, PluginFolder(*this)));
    if (!chosen) {
        return;
    }
    if (!platform::profile::can_hold(*chosen)) {
        // Unlike the program, an unusable picture keeps the previously chosen picture.
        Warn(suite::warning::kNameUnusable);
        return;
    }
    platform::Bitmap picture = platform::load_bitmap(*chosen);
    if (picture.is_empty()) {
        Warn(suite::warning::kFileUnreadable);
        return;
    }
    // The picture's path is recorded only after its bitmap has loaded.
    icon_ = *chosen;
    picture_.SetIcon(std::move(picture));
    picture_.SetToolTipText(icon_);
}

void CLuanchProgram::Warn(int32_t kind) {
    // The warning runs modally over this dialog and returns once the user closes it.
    CWarningDlg warning(this, kind);
    warning.DoModal();
}

void CLuanchProgram::paint(platform::Canvas& canvas) {
    // Only the background is drawn here; the buttons paint themselves.
    canvas.copy(pictures_.normal, {0, 0});
}

platform::LResult CLuanchProgram::window_proc(uint32_t message, platform::WParam wparam,
                                              platform::LParam lparam) {
    switch (message) {
    case msg::command:
        OnCommand(platform::low_word(wparam));
        return 0;
    default:
        return COwnedDialog::window_proc(message, wparam, lparam);
    }
}
