/*
 * Runs the single-key dialog. Creation loads the skin pictures and buttons and installs the input
 * hook. Each hooked key message then goes to a KeyCapture, and the select button's caption is
 * refreshed after every press. OK or Enter copies the capture's events and key count into events_
 * and key_count_ before ending the dialog; with nothing captured it ends as a cancel. The hook is
 * stopped at most once, whether the window's destroy message or the destructor comes first,
 * because hooked_ guards StopHook.
 */
#include "plugin/keys/SingleKey.h"

#include "platform/base/Path.h"
#include "platform/gfx/Canvas.h"
#include "platform/inputhook/X11KeyboardLayout.h"
#include "platform/window/MessageNumbers.h"
#include "platform/window/Params.h"
#include "platform/window/VirtualKeys.h"
#include "plugin/keys/HookLibrary.h"
#include "plugin/keys/KeyNames.h"
#include "suite/Messages.h"
#include "suite/Titles.h"
#include "ui/skin/OwnedDialog.h"
#include "ui/skin/SetUpSkinButton.h"
#include "ui/skin/SkinPictures.h"

namespace msg = platform::msg;

namespace {

constexpr std::u16string_view kSection = u"SINGLE_KEY_DLG";
constexpr int kSelectFontHeight = 18;

} // namespace

CSingleKey::CSingleKey(platform::Window* owner, SingleKeyFiles files)
    : COwnedDialog(owner), files_(std::move(files)) {}

CSingleKey::~CSingleKey() {
    // StopHook runs here as well for the case where no destroy message reached window_proc; when
    // it already ran, hooked_ is false and this call does nothing.
    destroy();
    StopHook();
}

bool CSingleKey::CreateDialog() {
    if (!CreateOwnedWindow(suite::kSingleKeyTitle)) {
        return false;
    }
    LoadPictures();
    set_rect(platform::Rect::from_size(normal_.size()));
    SetUpButtons();
    // Each creation starts from an empty capture, so keys from an earlier opening never show.
    capture_.Reset();
    hook_ = std::make_unique<HookLibrary>(files_.folder);
    hook_->InstallHook(*this);
    hook_->EnableHook(true);
    // hooked_ is set only after installation, so if window creation failed StopHook never touches
    // the null hook_.
    hooked_ = true;
    return true;
}

void CSingleKey::StopHook() {
    if (hooked_) {
        hook_->EnableHook(false);
        hook_->RemoveHook();
        hooked_ = false;
    }
}

void CSingleKey::LoadPictures() {
    // Without a skin description the four pictures stay empty, and the window is sized from that
    // empty normal picture.
    if (files_.skins == nullptr) {
        return;
    }
    const std::u16string folder = platform::path::join(files_.folder, u"Skins");
    const DialogPictures pictures = LoadDialogPictures(*files_.skins, folder, kSection);
    normal_ = pictures.normal;
    over_ = pictures.over;
    down_ = pictures.down;
    disabled_ = pictures.disabled;
}

void CSingleKey::SetUpButtons() {
    const SkinSet skins{.normal = &normal_, .over = &over_, .down = &down_, .disabled = &disabled_};
    auto set_up = [&](CBitmapBtn& button, std::u16string_view item, int font_height) {
        // All buttons share the same four pictures through the SkinSet's pointers to the members;
        // only the select field gets its own font height, while the others pass -1.
        SetUpSkinButton(button, kSection, item, *this, true, kAlignCenter, 0, font_height, skins);
    };
    set_up(title_, u"TEXT_TITLE", -1);
    set_up(select_, u"BUTTON_SELECT", kSelectFontHeight);
    set_up(cancel_, u"BUTTON_CANCEL", -1);
    set_up(ok_, u"BUTTON_OK", -1);
}

void CSingleKey::OnHookKey(platform::WParam virtual_key, platform::LParam flags) {
    // Releases leave the caption alone; without a KeyNames object keys are still captured, but the
    // caption is not updated.
    if (!capture_.OnKey(static_cast<uint32_t>(virtual_key), flags) || files_.names == nullptr) {
        return;
    }
    // The layout is fetched at each press, so a layout switch while the dialog is open shows in
    // the next caption.
    const auto layout = platform::active_keyboard_map();
    select_.SetCaption(capture_.Text(*files_.names, *layout));
}

void CSingleKey::OnOk() {
    // An empty capture leaves events_ and key_count_ as they were and ends the dialog as a cancel.
    if (capture_.Count() == 0) {
        end_modal(kDialogCancel);
        return;
    }
    events_ = capture_.BuildEvents(*platform::active_keyboard_map());
    key_count_ = capture_.Count();
    end_modal(kDialogOk);
}

void CSingleKey::OnEnterKey() {
    // The hook reports Enter too, on its own connection, so its message may come before or
    // after this one. Taking the press here makes the result the same either way: Enter is
    // captured (a second report of it changes nothing) and the dialog ends with OK.
    if (hook_ && hook_->Loaded()) {
        // Flags of 0 have bit 7 clear, so this is taken as a press of Enter.
        OnHookKey(platform::vk::enter, 0);
    }
    OnOk();
}

void CSingleKey::paint(platform::Canvas& canvas) {
    canvas.copy(normal_, {0, 0});
}

platform::LResult CSingleKey::window_proc(uint32_t message, platform::WParam wparam,
                                          platform::LParam lparam) {
    switch (message) {
    case suite::kMsgHookKey:
        OnHookKey(wparam, lparam);
        return 0;
    case msg::command:
        OnCommand(lparam);
        return 0;
    case msg::destroy:
        // Stopping the hook while the window is being destroyed keeps key messages from arriving
        // afterwards; the pictures are freed along with the window.
        StopHook();
        normal_ = over_ = down_ = disabled_ = {};
        return COwnedDialog::window_proc(message, wparam, lparam);
    default:
        return COwnedDialog::window_proc(message, wparam, lparam);
    }
}

void CSingleKey::OnCommand(platform::LParam lparam) {
    // The command's lParam carries the sending control's handle; only live OK and Cancel buttons
    // are matched, and any other sender is ignored.
    const auto from = static_cast<uint64_t>(lparam);
    if (ok_.alive() && from == ok_.handle().value) {
        OnOk();
    } else if (cancel_.alive() && from == cancel_.handle().value) {
        end_modal(kDialogCancel);
    }
}
