#pragma once

#include "platform/window/Window.h"

#include <array>
#include <string>

namespace traynotifier {

// The tray icon's menu: a pop-up with one line per command. A click on a line sends the
// command (the command message with the line's id in wparam) to the owner and closes the menu;
// so do Escape, the pointer leaving it, and kIdleMs without the pointer ever coming in.
class TrayMenu : public platform::Window {
public:
    static constexpr int kOpenHub = 1;
    static constexpr int kQuit = 2;
    static constexpr uint32_t kIdleMs = 5000;

    TrayMenu(platform::WindowHandle owner, std::array<std::u16string, 2> labels,
             std::u16string font_face);

    bool create_popup();
    // Opens the menu with its bottom-left corner at the screen point, kept on the screen.
    void popup_at(platform::Point screen_point);

    void paint(platform::Canvas& canvas) override;
    platform::LResult window_proc(uint32_t message, platform::WParam wparam,
                                  platform::LParam lparam) override;

private:
    void close_menu();
    void choose(platform::Point point);
    int line_at(platform::Point point) const;

    platform::WindowHandle owner_;
    std::array<std::u16string, 2> labels_;
    std::u16string font_face_;
    int hovered_ = -1;
};

} // namespace traynotifier
