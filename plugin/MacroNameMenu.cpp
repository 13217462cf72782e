/*
 * Shows a popup list of names at a point and reports a click to the window that opened it. Open
 * loads the entry picture from the skins folder and takes its width, or 182 without it. It sizes
 * the popup to at most kVisibleRows rows, then creates the window, fills the list in the given
 * order and shows it. When the list reports a left release, the menu posts kMsgProfilePicked to
 * the opener with that message's wparam.
 */
#include "plugin/MacroNameMenu.h"

#include "platform/base/Path.h"
#include "platform/gfx/PictureLoading.h"
#include "suite/Messages.h"
#include "ui/controls/ControlColors.h"

#include <algorithm>

namespace {

// The width when the menu picture is missing.
constexpr int kFallbackWidth = 182;

} // namespace

CMacroNameMenu::~CMacroNameMenu() {
    destroy();
}

bool CMacroNameMenu::Open(platform::Window& opener, const std::vector<std::u16string>& names,
                          platform::Point at, std::u16string_view skins_folder) {
    // The opener is stored first so that window_proc can post to it once the window exists.
    opener_ = &opener;
    platform::Bitmap entry =
        platform::load_bitmap(platform::path::join(skins_folder, u"menu_normal.jpg"));
    const int width = entry.is_empty() ? kFallbackWidth : entry.width();
    // For example, 3 names give a height of 3 * kRowHeight + 2. More names than kVisibleRows are
    // capped, and no names give a height of just 2.
    const int rows = std::min(static_cast<int>(names.size()), kVisibleRows);
    const platform::Rect place =
        platform::Rect::from_xywh(at.x, at.y, width, rows * kRowHeight + 2);
    // It closes when the window it drops from loses the focus.
    set_kind(Kind::popup, opener.top_level()->handle());
    set_module(opener.module());
    // On failure the menu returns false without filling the list.
    if (!create(nullptr, u"", place, false)) {
        return false;
    }
    // The list sits at (1, 1) and is 2 pixels narrower and shorter than the popup, leaving a
    // 1-pixel border.
    list_.make(this, 0, platform::Rect::from_xywh(1, 1, width - 2, rows * kRowHeight));
    list_.set_item_height(kRowHeight);
    // The picture is moved into the list only after its width has been read.
    list_.SetBackgroundPicture(std::move(entry));
    for (const std::u16string& name : names) {
        list_.add_item(name);
    }
    show(true);
    return true;
}

std::optional<platform::Color> CMacroNameMenu::background() const {
    return control_colors::kSurface;
}

platform::LResult CMacroNameMenu::window_proc(uint32_t message, platform::WParam wparam,
                                              platform::LParam lparam) {
    // Before Open there is no opener, so a release falls through to the default handling.
    if (message == CListBoxEx::kLeftReleased && opener_ != nullptr) {
        opener_->post(suite::kMsgProfilePicked, wparam, 0);
        return 0;
    }
    return Window::window_proc(message, wparam, lparam);
}
