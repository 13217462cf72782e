#include "TrayWindow.h"

#include "platform/base/Path.h"
#include "platform/desktop/Desktop.h"
#include "platform/gfx/PictureLoading.h"
#include "platform/system/PrivateProfile.h"
#include "platform/system/Shell.h"
#include "platform/window/MessageNumbers.h"
#include "platform/window/Params.h"
#include "settings/ConfigFile.h"
#include "settings/Defaults.h"
#include "settings/SuiteFolders.h"
#include "settings/UserFolder.h"
#include "suite/Messages.h"
#include "suite/Sync.h"
#include "suite/Titles.h"
#include "ui/skin/NoticeLayout.h"

namespace traynotifier {
namespace {

constexpr uintptr_t kWatchTimer = 1;

int32_t config_value(std::u16string_view key, int32_t fallback) {
    return platform::profile::read_int(settings::ConfigFilePath(), u"Setting", key, fallback);
}
int file_mode() {
    return config_value(u"Profile", 0);
}
bool file_plugged() {
    return config_value(u"Plug", 0) == 1;
}

// The settings as the agent last wrote them, read without writing.
std::unique_ptr<tagMECHANICAL_SETTING> peeked_settings() {
    auto settings = std::make_unique<tagMECHANICAL_SETTING>();
    settings::ResetSettings(*settings);
    settings::PeekSettings(*settings);
    settings::ClampSettings(*settings);
    return settings;
}

} // namespace

TrayWindow::TrayWindow(std::u16string module_folder) : module_folder_(std::move(module_folder)) {}

TrayWindow::~TrayWindow() {
    icon_.reset();
}

bool TrayWindow::create_window() {
    strings_.Load(module_folder_);
    // The state is read, and the broadcast known, before other programs can find the window: a
    // notice they send it then always meets the state from before their change.
    tracker_.emplace(file_mode(), file_plugged());
    sync_message_ = platform::desktop::register_message(suite::kSyncMessageName);
    if (!create(nullptr, suite::kTrayTitle, platform::Rect{})) {
        return false;
    }
    make_windows();
    set_timer(kWatchTimer, kWatchMs);
    return true;
}

void TrayWindow::make_windows() {
    using namespace notice_layout;
    const std::u16string pictures = platform::path::join(module_folder_, kPictureFolder);
    const std::u16string face = strings_.Lookup(u"GLOBAL", u"FONT");
    notice_ = std::make_unique<NoticeWindow>(
        platform::load_bitmap(platform::path::join(pictures, kNoticePicture)),
        platform::load_bitmap(platform::path::join(pictures, kSwatchPicture)), face);
    notice_->create_popup();
    menu_ = std::make_unique<TrayMenu>(handle(),
                                       std::array{strings_.Lookup(kStringsSection, kOpenHubText),
                                                  strings_.Lookup(kStringsSection, kQuitText)},
                                       face);
    menu_->create_popup();
    icon_ = platform::X11TrayIcon::create(handle(), suite::kMsgTrayIconClick);
    if (icon_) {
        icon_->set_picture(platform::load_bitmap(platform::path::join(pictures, kIconPicture)));
    }
}

platform::LResult TrayWindow::window_proc(uint32_t message, platform::WParam wparam,
                                          platform::LParam lparam) {
    if (message == sync_message_ && sync_message_ != 0) {
        on_sync(static_cast<int32_t>(wparam), lparam);
    } else if (message == suite::kMsgDevicePlug) {
        on_device_plug();
    } else if (message == suite::kMsgTrayIconClick) {
        menu_->popup_at(platform::point_of(lparam));
    } else if (message == platform::msg::command) {
        on_command(wparam);
    } else if (message == platform::msg::timer && wparam == kWatchTimer) {
        on_watch();
    }
    return Window::window_proc(message, wparam, lparam);
}

// The agent writes the plug state before it posts its notice, connected or removed alike.
void TrayWindow::on_device_plug() {
    const bool plugged = file_plugged();
    if (!tracker_->on_plug(plugged)) {
        return;
    }
    const auto settings = peeked_settings();
    announce(plug_notice(strings_, plugged, settings->mode, settings->descriptors[settings->mode]));
}

void TrayWindow::on_sync(int64_t category, int64_t value) {
    std::optional<int> mode;
    if (category == suite::kSyncMode || category == suite::kSyncModeAlias) {
        mode = tracker_->on_mode_request(value);
    } else if (category == suite::kSyncTemporaryMode && value != suite::kSwitchEnded) {
        mode = tracker_->on_mode_request(value - 1);
    }
    if (mode) {
        announce_mode(*mode);
    }
}

void TrayWindow::on_watch() {
    if (const auto mode = tracker_->on_file_mode(file_mode())) {
        announce_mode(*mode);
    }
}

void TrayWindow::on_command(platform::WParam command) {
    if (command == TrayMenu::kOpenHub) {
        open_hub();
    } else if (command == TrayMenu::kQuit) {
        destroy();
    }
}

// The hub wherever the suite is installed; a hub that cannot be found or started is a notice,
// since the menu gives no other sign.
void TrayWindow::open_hub() {
    const auto hub = settings::FindSuiteProgram(suite::kHubProgram, suite::kHubFolders);
    if (!hub || !platform::shell::start_program(*hub)) {
        announce(hub_failed_notice(strings_));
    }
}

// The mode's profile comes from the mode-to-profile entries, which a sync request does not
// change, so it is right even before the agent has written the new mode.
void TrayWindow::announce_mode(int mode) {
    const auto settings = peeked_settings();
    announce(mode_notice(strings_, mode, settings->descriptors[mode]));
}

void TrayWindow::announce(const NoticeContent& content) {
    notice_->show_notice(content);
}

} // namespace traynotifier
