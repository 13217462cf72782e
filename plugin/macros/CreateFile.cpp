/*
 * Runs the group name dialog. Creation loads the plug-in's dialog pictures and sizes the window to
 * the normal picture. It places the title, OK and Cancel buttons, puts an edit field at the skin's
 * select button layout, and asks for focus on the field after a delay. The field starts with the
 * given text cut to kNameLimit characters. OK, Enter or the OK command store the field's text in
 * text_ and end with kDialogOk; Cancel ends with kDialogCancel and leaves text_ as it was given.
 */
#include "plugin/macros/CreateFile.h"

#include "platform/gfx/Canvas.h"
#include "platform/window/Input.h"
#include "platform/window/MessageNumbers.h"
#include "platform/window/Params.h"
#include "platform/window/VirtualKeys.h"
#include "plugin/PluginPictures.h"
#include "ui/skin/ButtonPainting.h"
#include "ui/skin/SetUpSkinButton.h"

namespace msg = platform::msg;

namespace {

constexpr std::u16string_view kSection = u"CREATE_GROUP_DLG";
constexpr SkinItemNames kItems{u"", u"MAIN_NORMAL", u"MAIN_OVER", u"MAIN_DOWN", u""};
constexpr uint32_t kNameText = 0xFFFFFF;
constexpr uint32_t kNameBackground = 0x2A2420;

} // namespace

CCreateFile::CCreateFile(platform::Window* owner, std::u16string text)
    : COwnedDialog(owner), text_(std::move(text)) {}

CCreateFile::~CCreateFile() {
    destroy();
}

bool CCreateFile::CreateDialog() {
    if (!CreateOwnedWindow(u"Group")) {
        return false;
    }
    pictures_ = LoadPluginDialogPictures(*this, kSection, kItems);
    set_rect(platform::Rect::from_size(pictures_.normal.size()));
    SetUpControls();
    FocusWhenShown(name_, kFocusDelayMs);
    return true;
}

void CCreateFile::SetUpControls() {
    const SkinSet skins = ButtonSkins(pictures_);
    SetUpSkinButton(title_, kSection, u"TEXT_TITLE", *this, true, kAlignLeft, 0, -1, skins);
    SetUpSkinButton(ok_, kSection, u"BUTTON_OK", *this, true, kAlignCenter, 0, -1, skins, kOk);
    SetUpSkinButton(cancel_, kSection, u"BUTTON_CANCEL", *this, true, kAlignCenter, 0, -1, skins,
                    kCancel);
    // The name field takes the rectangle the skin gives the select button item, so the skin file
    // positions it like a button.
    const ButtonLayout field = LookupButtonLayout(*this, skins, kSection, u"BUTTON_SELECT");
    name_.Create(*this, kNameField, field.rect);
    name_.SetColors(kNameText, kNameBackground);
    name_.set_max_length(kNameLimit);
    // The prefill is cut to the same limit as typing; for example, a 25-character text keeps its
    // first 20 characters.
    name_.set_text(text_.substr(0, kNameLimit));
}

void CCreateFile::OnOk() {
    text_ = name_.text();
    end_modal(kDialogOk);
}

void CCreateFile::paint(platform::Canvas& canvas) {
    canvas.copy(pictures_.normal, {0, 0});
}

platform::LResult CCreateFile::window_proc(uint32_t message, platform::WParam wparam,
                                           platform::LParam lparam) {
    switch (message) {
    case msg::command:
        // The button id comes in the low word of wParam, matching the ids given to ok_ and cancel_
        // at setup; other commands are consumed here and are not passed on.
        if (platform::low_word(wparam) == kOk) {
            OnOk();
        } else if (platform::low_word(wparam) == kCancel) {
            end_modal(kDialogCancel);
        }
        return 0;
    default:
        break;
    }
    return COwnedDialog::window_proc(message, wparam, lparam);
}
