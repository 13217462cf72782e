#pragma once

#include "NoticeTracker.h"
#include "NoticeWindow.h"
#include "TrayMenu.h"
#include "platform/display/X11TrayIcon.h"
#include "platform/window/Window.h"
#include "ui/strings/LanguageStrings.h"

#include <memory>
#include <optional>

namespace traynotifier {

// The tray program's hidden window, titled as the agent and the plug-in look for it. It hears of
// the keyboard from the agent's device notice and the sync broadcast, and watches the main
// configuration file for mode changes nobody broadcasts (sync mode off); each change becomes an
// on-screen notice. It owns the tray icon and its menu. It writes no settings.
class TrayWindow : public platform::Window {
public:
    static constexpr uint32_t kWatchMs = 1000;

    // module_folder holds the strings file and the "Tray/" pictures.
    explicit TrayWindow(std::u16string module_folder);
    ~TrayWindow() override;

    bool create_window();

    platform::LResult window_proc(uint32_t message, platform::WParam wparam,
                                  platform::LParam lparam) override;

private:
    void make_windows();
    void on_device_plug();
    void on_sync(int64_t category, int64_t value);
    void on_watch();
    void on_command(platform::WParam command);
    void open_hub();
    void announce_mode(int mode);
    void announce(const NoticeContent& content);

    std::u16string module_folder_;
    LanguageStrings strings_;
    uint32_t sync_message_ = 0;
    std::optional<NoticeTracker> tracker_;
    std::unique_ptr<NoticeWindow> notice_;
    std::unique_ptr<TrayMenu> menu_;
    std::unique_ptr<platform::X11TrayIcon> icon_;
};

} // namespace traynotifier
