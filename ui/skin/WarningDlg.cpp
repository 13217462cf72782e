#include "ui/skin/WarningDlg.h"

#include "platform/gfx/Canvas.h"
#include "platform/window/Input.h"
#include "platform/window/MessageNumbers.h"
#include "platform/window/Params.h"
#include "platform/window/VirtualKeys.h"
#include "ui/skin/OwnedDialog.h"
#include "ui/skin/SetUpSkinButton.h"
#include "ui/skin/SkinPictures.h"
#include "ui/skin/UiModule.h"

namespace msg = platform::msg;

namespace {

constexpr int kResultOk = 1;
constexpr int kResultCancel = 2;

} // namespace

CWarningDlg::CWarningDlg(platform::Window* owner, int32_t type)
    : CWarningDlg(owner, type, ModuleOf(owner).skin.warnings) {}

CWarningDlg::CWarningDlg(platform::Window* owner, int32_t type, WarningFiles files)
    : owner_(owner), type_(type), files_(std::move(files)) {}

CWarningDlg::~CWarningDlg() {
    destroy();
}

bool CWarningDlg::CreateDialog() {
    // The dialog belongs to its owner's module: its buttons read that module's strings.
    set_module(owner_ ? owner_->module() : nullptr);
    if (!create(nullptr, kWarningWindowTitle, {0, 0, 0, 0}, false)) {
        return false;
    }
    LoadPictures();
    set_rect(platform::Rect::from_size(normal_.size()));
    SetUpButtons();
    CenterOverOwner(*this, owner_, work_area_);
    return true;
}

int CWarningDlg::DoModal() {
    if (!alive() && !CreateDialog()) {
        return kResultCancel;
    }
    const int result = RunOwnedModal(*this, owner_);
    destroy();
    return result == kResultOk ? kResultOk : kResultCancel;
}

void CWarningDlg::LoadPictures() {
    if (files_.skins == nullptr) {
        return;
    }
    const std::u16string section = WarningSection(type_);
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
    set_up(first_, items.first);
    if (!items.second.empty()) {
        set_up(second_, items.second);
    }
    set_up(title_, kWarningTitleItem);
}

void CWarningDlg::paint(platform::Canvas& canvas) {
    canvas.copy(normal_, {0, 0});
}

bool CWarningDlg::pre_translate_message(const platform::Message& message) {
    if (message.message == msg::key_down && message.wparam == platform::vk::enter) {
        end_modal(kResultOk);
        return true;
    }
    if (message.message == msg::key_down && message.wparam == platform::vk::escape) {
        end_modal(kResultCancel);
        return true;
    }
    return Window::pre_translate_message(message);
}

platform::LResult CWarningDlg::window_proc(uint32_t message, platform::WParam wparam,
                                           platform::LParam lparam) {
    switch (message) {
    case msg::command:
        OnCommand(lparam);
        return 0;
    case msg::left_button_down:
        platform::input::begin_caption_drag(*this,
                                            platform::point_of(lparam) + screen_rect().top_left());
        return 0;
    case msg::close:
        end_modal(kResultCancel);
        return 0;
    case msg::destroy:
        normal_ = over_ = down_ = {};
        return Window::window_proc(message, wparam, lparam);
    default:
        return Window::window_proc(message, wparam, lparam);
    }
}

void CWarningDlg::OnCommand(platform::LParam lparam) {
    const auto from = static_cast<uint64_t>(lparam);
    if (first_.alive() && from == first_.handle().value) {
        end_modal(kResultOk);
    } else if (second_.alive() && from == second_.handle().value) {
        end_modal(kResultCancel);
    }
}
