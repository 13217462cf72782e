#pragma once

#include "platform/window/Window.h"
#include "ui/controls/ListBoxEx.h"

#include <string>
#include <vector>

// The list pop-up: a borderless list of names opened at a screen point. Picking a row posts
// suite::kMsgProfilePicked with the row's index to the opener; the opener keeps the pop-up in its
// profile list slot, which closes it.
class CMacroNameMenu : public platform::Window {
public:
    // At most this many rows show; more names scroll.
    static constexpr int kVisibleRows = 6;
    static constexpr int kRowHeight = 16;

    ~CMacroNameMenu() override;

    // Opens the list with its top-left corner at `at` (screen coordinates). Its width is that of
    // the menu entry picture in skins_folder ("menu_normal.jpg"), its height fits
    // min(names, kVisibleRows) rows. False when the window cannot be made.
    bool Open(platform::Window& opener, const std::vector<std::u16string>& names,
              platform::Point at, std::u16string_view skins_folder);

    CListBoxEx& List() { return list_; }

    // The pop-up's edge around the list takes the rows' colour, so the list shows as one dark
    // drop-down over the page.
    std::optional<platform::Color> background() const override;

    platform::LResult window_proc(uint32_t message, platform::WParam wparam,
                                  platform::LParam lparam) override;

private:
    platform::Window* opener_ = nullptr;
    CListBoxEx list_;
};
