#include "plugin/macros/CreateFile.h"

#include "platform/gfx/Canvas.h"
#include "platform/window/Input.h"
#include "platform/window/MessageNumbers.h"
#include "platform/window/Params.h"
#include "platform/window/VirtualKeys.h"
#include "plugin/PluginPictures.h"
#include "plugin/macros/DialogPlacement.h"
#include "ui/skin/ButtonPainting.h"
#include "ui/skin/SetUpSkinButton.h"

namespace msg = platform::msg;

namespace {

constexpr std::u16string_view kSection = u"CREATE_GROUP_DLG";
constexpr SkinItemNames kItems{u"", u"MAIN_NORMAL", u"MAIN_OVER", u"MAIN_DOWN", u""};
constexpr int kResultOk = 1;
constexpr int kResultCancel = 2;
constexpr uint32_t kNameText = 0xFFFFFF;
constexpr uint32_t kNameBackground = 0x2A2420;

} // namespace

CCreateFile::CCreateFile(platform::Window* owner, std::u16string text)
    : owner_(owner), text_(std::move(text)) {}

CCreateFile::~CCreateFile() {
    destroy();
}

bool CCreateFile::CreateDialog() {
    set_module(owner_ ? owner_->module() : nullptr);
    if (!create(nullptr, u"Group", {0, 0, 0, 0}, false)) {
        return false;
    }
    pictures_ = LoadPluginDialogPictures(*this, kSection, kItems);
    set_rect(platform::Rect::from_size(pictures_.normal.size()));
    SetUpControls();
    set_timer(kFocusTimer, kFocusDelayMs);
    return true;
}

int CCreateFile::DoModal() {
    if (!alive() && !CreateDialog()) {
        return kResultCancel;
    }
    const int result = RunOnScreen(*this, owner_);
    destroy();
    return result == kResultOk ? kResultOk : kResultCancel;
}

void CCreateFile::SetUpControls() {
    const SkinSet skins{.normal = &pictures_.normal,
                        .over = &pictures_.over,
                        .down = &pictures_.down,
                        .disabled = &pictures_.normal};
    SetUpSkinButton(title_, kSection, u"TEXT_TITLE", *this, true, kAlignLeft, 0, -1, skins);
    SetUpSkinButton(ok_, kSection, u"BUTTON_OK", *this, true, kAlignCenter, 0, -1, skins, kOk);
    SetUpSkinButton(cancel_, kSection, u"BUTTON_CANCEL", *this, true, kAlignCenter, 0, -1, skins,
                    kCancel);
    const ButtonLayout field = LookupButtonLayout(*this, skins, kSection, u"BUTTON_SELECT");
    name_.Create(*this, kNameField, field.rect);
    name_.SetColors(kNameText, kNameBackground);
    name_.set_max_length(kNameLimit);
    name_.set_text(text_.substr(0, kNameLimit));
}

void CCreateFile::OnOk() {
    text_ = name_.text();
    end_modal(kResultOk);
}

void CCreateFile::paint(platform::Canvas& canvas) {
    canvas.copy(pictures_.normal, {0, 0});
}

bool CCreateFile::pre_translate_message(const platform::Message& message) {
    if (message.message == msg::key_down && message.wparam == platform::vk::enter) {
        OnOk();
        return true;
    }
    if (message.message == msg::key_down && message.wparam == platform::vk::escape) {
        end_modal(kResultCancel);
        return true;
    }
    return Window::pre_translate_message(message);
}

platform::LResult CCreateFile::window_proc(uint32_t message, platform::WParam wparam,
                                           platform::LParam lparam) {
    switch (message) {
    case msg::command:
        if (platform::low_word(wparam) == kOk) {
            OnOk();
        } else if (platform::low_word(wparam) == kCancel) {
            end_modal(kResultCancel);
        }
        return 0;
    case msg::timer:
        if (wparam == kFocusTimer) {
            kill_timer(kFocusTimer);
            platform::input::set_focus(&name_);
            return 0;
        }
        break;
    case msg::left_button_down:
        platform::input::begin_caption_drag(*this,
                                            platform::point_of(lparam) + screen_rect().top_left());
        return 0;
    case msg::close:
        end_modal(kResultCancel);
        return 0;
    default:
        break;
    }
    return Window::window_proc(message, wparam, lparam);
}
