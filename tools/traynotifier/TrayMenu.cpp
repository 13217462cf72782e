/*
 * Runs the tray icon's pop-up menu. popup_at places the menu above the clicked point, keeps it on
 * the screen, shows it and starts the idle timer. Pointer moves stop that timer and record the
 * hovered line for paint. A button release on a line closes the menu and posts the matching
 * command to the owner, while leaving, Escape or the idle tick just close it. Lines are rows of
 * the menu item height, counted from the top.
 */
#include "TrayMenu.h"

#include "platform/display/X11Screen.h"
#include "platform/gfx/Canvas.h"
#include "platform/window/Dispatch.h"
#include "platform/window/MessageNumbers.h"
#include "platform/window/Params.h"
#include "platform/window/VirtualKeys.h"
#include "suite/Titles.h"
#include "tools/skingen/Palette.h"
#include "ui/skin/NoticeLayout.h"

#include <algorithm>

namespace traynotifier {
namespace {

constexpr uintptr_t kIdleTimer = 1;
constexpr int kTextIndent = 16;

} // namespace

TrayMenu::TrayMenu(platform::WindowHandle owner, std::array<std::u16string, 2> labels,
                   std::u16string font_face)
    : owner_(owner), labels_(std::move(labels)), font_face_(std::move(font_face)) {}

bool TrayMenu::create_popup() {
    using notice_layout::kMenuItemSize;
    set_popup(true);
    // The window gets its size once, here: one item wide and kMenuItems items tall. popup_at only
    // moves it and keeps that size.
    return create(nullptr, suite::kTrayMenuTitle,
                  platform::Rect::from_xywh(0, 0, kMenuItemSize.width,
                                            kMenuItemSize.height * notice_layout::kMenuItems));
}

void TrayMenu::popup_at(platform::Point screen_point) {
    const platform::Size size = rect().size();
    const platform::Size screen = platform::screen_size().value_or(platform::Size{1280, 1024});
    // The menu's bottom-left corner goes at the point where there is room, and the clamps keep it
    // on the screen. max(0, …) keeps each upper bound from going below the lower one, which
    // std::clamp does not allow. For example, a click at (1270, 1000) on a 1280 × 1024 screen with
    // a 200 × 60 menu gives x 1080, y 940.
    const int x = std::clamp(screen_point.x, 0, std::max(0, screen.width - size.width));
    const int y =
        std::clamp(screen_point.y - size.height, 0, std::max(0, screen.height - size.height));
    // The hover from an earlier opening is cleared, so the menu opens with no line highlighted.
    hovered_ = -1;
    set_rect(platform::Rect::from_xywh(x, y, size.width, size.height));
    show(true);
    bring_to_top();
    invalidate();
    set_timer(kIdleTimer, kIdleMs);
}

int TrayMenu::line_at(platform::Point point) const {
    const int line = point.y / notice_layout::kMenuItemSize.height;
    return client_rect().contains(point) && line < static_cast<int>(labels_.size()) ? line : -1;
}

void TrayMenu::paint(platform::Canvas& canvas) {
    namespace palette = skingen::palette;
    const int height = notice_layout::kMenuItemSize.height;
    canvas.fill(client_rect(), palette::kSurface);
    for (int line = 0; line < static_cast<int>(labels_.size()); ++line) {
        // Each row spans the full client width. The hovered row is filled with the accent before
        // its text, and the frame is drawn last over all rows.
        const platform::Rect row{0, line * height, client_rect().right, (line + 1) * height};
        if (line == hovered_) {
            canvas.fill(row, palette::kAccent);
        }
        canvas.draw_text(labels_[static_cast<size_t>(line)],
                         {kTextIndent, row.top, row.right - kTextIndent, row.bottom},
                         {font_face_, palette::kFontSize, 400}, palette::kText);
    }
    canvas.frame(client_rect(), palette::kBorder);
}

void TrayMenu::close_menu() {
    kill_timer(kIdleTimer);
    hovered_ = -1;
    show(false);
}

// A release outside every line leaves the menu open.
void TrayMenu::choose(platform::Point point) {
    const int line = line_at(point);
    if (line < 0) {
        return;
    }
    close_menu();
    platform::post_message(owner_, platform::msg::command,
                           static_cast<platform::WParam>(line == 0 ? kOpenHub : kQuit));
}

platform::LResult TrayMenu::window_proc(uint32_t message, platform::WParam wparam,
                                        platform::LParam lparam) {
    switch (message) {
    case platform::msg::mouse_move:
        // The idle timer is set only in popup_at, so the first move stops it for the rest of this
        // opening. After that, only a click on a line, leaving or Escape closes the menu.
        kill_timer(kIdleTimer);
        hovered_ = line_at(platform::point_of(lparam));
        invalidate();
        return 0;
    case platform::msg::left_button_up:
        choose(platform::point_of(lparam));
        return 0;
    case platform::msg::mouse_leave:
        close_menu();
        return 0;
    // The idle timer is the only timer this window sets, so any tick closes the menu.
    case platform::msg::timer:
        close_menu();
        return 0;
    case platform::msg::key_down:
        // Other keys are swallowed without any effect.
        if (wparam == platform::vk::escape) {
            close_menu();
        }
        return 0;
    default:
        return Window::window_proc(message, wparam, lparam);
    }
}

} // namespace traynotifier
