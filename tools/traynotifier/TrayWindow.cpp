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
#include "settings/UserFolder.h"
#include "suite/Messages.h"
#include "suite/Sync.h"
#include "suite/Titles.h"
#include "ui/skin/NoticeLayout.h"

namespace {

constexpr uintptr_t kWatchTimer = 1;

int32_t ConfigValue(std::u16string_view key, int32_t fallback) {
    return platform::profile::read_int(settings::ConfigFilePath(), u"Setting", key, fallback);
}
int FileMode() {
    return ConfigValue(u"Profile", 0);
}
bool FilePlugged() {
    return ConfigValue(u"Plug", 0) == 1;
}

// The settings as the agent last wrote them, read without writing.
std::unique_ptr<tagMECHANICAL_SETTING> PeekedSettings() {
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

bool TrayWindow::Create() {
    strings_.Load(module_folder_);
    if (!create(nullptr, suite::kTrayTitle, platform::Rect{})) {
        return false;
    }
    sync_message_ = platform::desktop::register_message(suite::kSyncMessageName);
    tracker_.emplace(FileMode(), FilePlugged());
    MakeWindows();
    set_timer(kWatchTimer, kWatchMs);
    return true;
}

void TrayWindow::MakeWindows() {
    using namespace notice_layout;
    const std::u16string pictures = platform::path::join(module_folder_, kPictureFolder);
    const std::u16string face = strings_.Lookup(u"GLOBAL", u"FONT");
    notice_ = std::make_unique<NoticeWindow>(
        platform::load_bitmap(platform::path::join(pictures, kNoticePicture)),
        platform::load_bitmap(platform::path::join(pictures, kSwatchPicture)), face);
    notice_->Create();
    menu_ = std::make_unique<TrayMenu>(handle(),
                                       std::array{strings_.Lookup(kStringsSection, kOpenHubText),
                                                  strings_.Lookup(kStringsSection, kQuitText)},
                                       face);
    menu_->Create();
    icon_ = platform::X11TrayIcon::create(handle(), suite::kMsgTrayIconClick);
    if (icon_) {
        icon_->set_picture(platform::load_bitmap(platform::path::join(pictures, kIconPicture)));
    }
}

platform::LResult TrayWindow::window_proc(uint32_t message, platform::WParam wparam,
                                          platform::LParam lparam) {
    if (message == sync_message_ && sync_message_ != 0) {
        OnSync(static_cast<int32_t>(wparam), lparam);
    } else if (message == suite::kMsgDevicePlug) {
        OnDevicePlug();
    } else if (message == suite::kMsgTrayIconClick) {
        menu_->Popup(platform::point_of(lparam));
    } else if (message == platform::msg::command) {
        OnCommand(wparam);
    } else if (message == platform::msg::timer && wparam == kWatchTimer) {
        OnWatch();
    }
    return Window::window_proc(message, wparam, lparam);
}

// The agent writes the plug state before it posts its notice, connected or removed alike.
void TrayWindow::OnDevicePlug() {
    const bool plugged = FilePlugged();
    if (!tracker_->OnPlug(plugged)) {
        return;
    }
    const auto settings = PeekedSettings();
    Announce(PlugNotice(strings_, plugged, settings->mode, settings->descriptors[settings->mode]));
}

void TrayWindow::OnSync(int64_t category, int64_t value) {
    std::optional<int> mode;
    if (category == suite::kSyncMode || category == suite::kSyncModeAlias) {
        mode = tracker_->OnModeRequest(value);
    } else if (category == suite::kSyncTemporaryMode && value != suite::kSwitchEnded) {
        mode = tracker_->OnModeRequest(value - 1);
    }
    if (mode) {
        AnnounceMode(*mode);
    }
}

void TrayWindow::OnWatch() {
    if (const auto mode = tracker_->OnFileMode(FileMode())) {
        AnnounceMode(*mode);
    }
}

void TrayWindow::OnCommand(platform::WParam command) {
    if (command == TrayMenu::kOpenHub) {
        platform::shell::start_program(platform::path::join(module_folder_, suite::kHubProgram));
    } else if (command == TrayMenu::kQuit) {
        destroy();
    }
}

// The mode's profile comes from the mode-to-profile entries, which a sync request does not
// change, so it is right even before the agent has written the new mode.
void TrayWindow::AnnounceMode(int mode) {
    const auto settings = PeekedSettings();
    Announce(ModeNotice(strings_, mode, settings->descriptors[mode]));
}

void TrayWindow::Announce(const NoticeContent& content) {
    notice_->Show(content);
}
