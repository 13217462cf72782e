/*
 * Base for page tabs drawn from a skin section. Create loads the section's normal, over and down
 * pictures through the app's shared picture cache, sizes the child window to the normal picture,
 * and only then lets the subclass make its controls. AddButton records buttons in order, so
 * window_proc can match a command's sender handle to an index, close the app's pop-ups and call
 * OnButton with that index.
 */
#include "plugin/SkinTab.h"

#include "platform/base/Path.h"
#include "platform/gfx/Canvas.h"
#include "platform/window/MessageNumbers.h"
#include "plugin/BoardSettingApp.h"
#include "ui/skin/BitmapBtn.h"
#include "ui/skin/SetUpSkinButton.h"
#include "ui/skin/SkinPictures.h"

namespace {

// The page's tab windows carry no title of their own.
constexpr std::u16string_view kTabTitle = u"";

} // namespace

CSkinTab::CSkinTab(CBoardSettingApp& app, std::u16string_view section)
    : app_(app), section_(section) {}

bool CSkinTab::Create(platform::Window& page, tagMECHANICAL_SETTING& working) {
    LoadPictures();
    // Without a normal picture the window is still created, only with zero size.
    const platform::Size size = normal_ ? normal_->size() : platform::Size{};
    if (!create(&page, kTabTitle, platform::Rect::from_size(size), false)) {
        return false;
    }
    // The controls come after the window because AddButton sets buttons up on this window.
    CreateControls(working);
    return true;
}

void CSkinTab::LoadPictures() {
    const std::u16string folder = SkinFile(u"");
    auto load = [&](std::u16string_view item) {
        return app_.Pictures().LoadItem(app_.Skins(), folder, section_, item);
    };
    normal_ = load(kMainSkinItems.normal);
    over_ = load(kMainSkinItems.over);
    down_ = load(kMainSkinItems.down);
}

std::u16string CSkinTab::SkinFile(std::u16string_view name) const {
    // LoadPictures passes an empty name here to get the skin folder itself.
    return platform::path::join(platform::path::join(app_.ModuleFolder(), u"Skins"), name);
}

void CSkinTab::MoveTo(platform::Point at) {
    // Only the position changes; the current width and height are kept.
    set_rect(platform::Rect::from_xywh(at.x, at.y, rect().width(), rect().height()));
}

SkinSet CSkinTab::Skins() const {
    return {.normal = normal_.get(),
            .over = over_.get(),
            .down = down_.get(),
            .layout = &app_.Buttons()};
}

void CSkinTab::AddButton(CBitmapBtn& button, std::u16string_view item, int alignment, int margin) {
    buttons_.push_back(&button);
    SetUpSkinButton(button, section_, item, *this, true, alignment, margin, -1, Skins(),
                    static_cast<int>(buttons_.size()));
}

void CSkinTab::SetChecked(CBitmapBtn& button, bool checked) {
    // Comparing first spares a repaint when the state already matches.
    if (button.GetCheck() != checked) {
        button.SetCheck(checked);
    }
}

void CSkinTab::paint(platform::Canvas& canvas) {
    if (normal_) {
        canvas.copy(*normal_, {0, 0});
    }
}

platform::LResult CSkinTab::window_proc(uint32_t message, platform::WParam wparam,
                                        platform::LParam lparam) {
    // The upper 16 bits of wparam carry the notify code: other messages and right-click
    // notifications get the default handling.
    if (message != platform::msg::command || ((wparam >> 16) & 0xFFFF) == kRightClickNotifyCode) {
        return Window::window_proc(message, wparam, lparam);
    }
    const auto from = static_cast<uint64_t>(lparam);
    for (size_t i = 0; i < buttons_.size(); ++i) {
        // Destroyed buttons are skipped, and the sender handle carried in lparam picks the button.
        if (buttons_[i]->alive() && buttons_[i]->handle().value == from) {
            app_.Popups().CloseAll();
            OnButton(i);
            break;
        }
    }
    // Commands from senders that match no registered button are taken too, returning 0.
    return 0;
}
