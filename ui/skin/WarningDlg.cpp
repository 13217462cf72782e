/*
 * A skinned message box built on COwnedDialog. CreateDialog makes the hidden window, loads the
 * three state pictures of the type, sizes the window to the normal picture and sets up the buttons
 * from the WARN_DLG layout items. paint draws the normal picture, and a button's command ends the
 * modal loop. The pictures are released when the window is destroyed, so a later DoModal loads
 * them again.
 */
#include "ui/skin/WarningDlg.h"

#include "platform/gfx/Canvas.h"
#include "platform/window/MessageNumbers.h"
#include "platform/window/Params.h"
#include "ui/skin/OwnedDialog.h"
#include "ui/skin/SetUpSkinButton.h"
#include "ui/skin/SkinPictures.h"
#include "ui/skin/UiModule.h"

namespace msg = platform::msg;

CWarningDlg::CWarningDlg(platform::Window* owner, int32_t type)
    : CWarningDlg(owner, type, ModuleOf(owner).skin.warnings) {}

CWarningDlg::CWarningDlg(platform::Window* owner, int32_t type, WarningFiles files)
    : COwnedDialog(owner), type_(type), files_(std::move(files)) {}

CWarningDlg::~CWarningDlg() {
    destroy();
}

bool CWarningDlg::CreateDialog() {
    if (!CreateOwnedWindow(kWarningWindowTitle)) {
        return false;
    }
    LoadPictures();
    // The window takes the normal picture's size, so LoadPictures has to run first.
    set_rect(platform::Rect::from_size(normal_.size()));
    SetUpButtons();
    return true;
}

void CWarningDlg::LoadPictures() {
    if (files_.skins == nullptr) {
        return;
    }
    const std::u16string section = WarningSection(type_);
    // Only three pictures are loaded; the disabled face reuses normal_ in SetUpButtons.
    normal_ = LoadSkinPicture(*files_.skins, files_.picture_folder, section, u"MAIN_NORMAL");
    over_ = LoadSkinPicture(*files_.skins, files_.picture_folder, section, u"MAIN_OVER");
    down_ = LoadSkinPicture(*files_.skins, files_.picture_folder, section, u"MAIN_DOWN");
}

void CWarningDlg::SetUpButtons() {
    const SkinSet skins{.normal = &normal_,
                        .over = &over_,
                        .down = &down_,
                        .disabled = &normal_,
                        .layout = files_.buttons};
    // Without a button description there is nothing to place the buttons by.
    if (files_.buttons == nullptr) {
        return;
    }
    const WarningButtonItems items = WarningButtonsFor(type_);
    auto set_up = [&](CBitmapBtn& button, std::u16string_view item) {
        SetUpSkinButton(button, kWarningButtonSection, item, *this, true, kAlignCenter, 0, -1,
                        skins);
    };
    // The first button ends the dialog as OK and the second as Cancel (see OnCommand); the title
    // is a button created from the TEXT_TITLE item with a caption.
    set_up(first_, items.first);
    // Types with a single button leave second_ uncreated, so HasSecondButton answers false for
    // them.
    if (!items.second.empty()) {
        set_up(second_, items.second);
    }
    set_up(title_, kWarningTitleItem);
}

void CWarningDlg::paint(platform::Canvas& canvas) {
    canvas.copy(normal_, {0, 0});
}

platform::LResult CWarningDlg::window_proc(uint32_t message, platform::WParam wparam,
                                           platform::LParam lparam) {
    switch (message) {
    case msg::command:
        // lparam carries the handle of the control that sent the command.
        OnCommand(lparam);
        return 0;
    case msg::destroy:
        // The pictures are freed with the window; DoModal destroys the window after every run.
        normal_ = over_ = down_ = {};
        return COwnedDialog::window_proc(message, wparam, lparam);
    default:
        return COwnedDialog::window_proc(message, wparam, lparam);
    }
}

void CWarningDlg::OnCommand(platform::LParam lparam) {
    const auto from = static_cast<uint64_t>(lparam);
    // A button is matched by its handle only while it is alive, so commands from the title or from
    // unknown senders are ignored.
    if (first_.alive() && from == first_.handle().value) {
        end_modal(kDialogOk);
    } else if (second_.alive() && from == second_.handle().value) {
        end_modal(kDialogCancel);
    }
}
