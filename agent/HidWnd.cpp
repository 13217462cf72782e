#include "agent/HidWnd.h"

#include "agent/DeviceData.h"
#include "agent/Peers.h"
#include "agent/ProgramLaunch.h"
#include "agent/SyncRequest.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/base/Path.h"
#include "platform/base/Text.h"
#include "platform/desktop/Desktop.h"
#include "platform/system/FileIo.h"
#include "platform/system/Foreground.h"
#include "platform/system/KeyboardRepeat.h"
#include "platform/system/KnownFolders.h"
#include "platform/system/RegistryKey.h"
#include "platform/system/Shell.h"
#include "platform/window/Dispatch.h"
#include "platform/window/MessageNumbers.h"
#include "settings/ConfigFile.h"
#include "settings/Defaults.h"
#include "settings/ProfileFile.h"
#include "settings/UserFolder.h"
#include "suite/DeviceRegistry.h"
#include "suite/Limits.h"
#include "suite/Messages.h"
#include "suite/Sync.h"
#include "suite/Titles.h"

namespace registry = platform::registry;

namespace {

// The firmware version is binary-coded decimal: 0x0021 is version 21, 0x0105 is 165.
int32_t FirmwareNumber(uint16_t bcd) {
    return (bcd % 16) + (bcd / 16) * 10;
}

} // namespace

CHidWnd::CHidWnd() : settings_(std::make_unique<tagMECHANICAL_SETTING>()) {
    settings::ResetSettings(*settings_);
}

CHidWnd::~CHidWnd() = default;

bool CHidWnd::CreateAgentWindow() {
    if (!create(nullptr, suite::kAgentTitle, platform::Rect::from_xywh(1, 1, 1, 1))) {
        return false;
    }
    sync_message_ = platform::desktop::register_message(suite::kSyncMessageName);
    set_title(suite::kAgentTitle);
    driver_.CreateLinkWindow();
    driver_.SetOwner(handle());
    OpenDevice();
    LoadAll();
    return true;
}

void CHidWnd::OpenDevice() {
    if (driver_.OpenChannel() && !agent::WindowExists(suite::kTrayTitle)) {
        StartTrayProgram();
    }
}

void CHidWnd::StartTrayProgram() {
    const std::u16string folder = platform::folders::module_folder();
    platform::shell::start_program(platform::path::join(folder, suite::kTrayProgram));
}

void CHidWnd::OpenProgram(const std::u16string& path) {
    // A program that cannot be started is not reported; the shell layer logs it.
    platform::shell::open(path);
}

std::u16string CHidWnd::ForegroundProgram() {
    return platform::foreground::process_name();
}

bool CHidWnd::FollowForeground() {
    const platform::WindowHandle self = handle();
    foreground_watch_ = platform::foreground::ForegroundWatch::start([self] {
        platform::post_message(self, platform::msg::timer, agent::kLinkedProgramTimer, 0);
    });
    return foreground_watch_ != nullptr;
}

void CHidWnd::ApplyRepeatDelay(int level) {
    platform::keyboard::set_repeat_delay_level(level);
}

void CHidWnd::LoadAll() {
    settings::ResetSettings(*settings_);
    settings::ReadSettings(*settings_);
    settings::ClampSettings(*settings_);
    mode_state_.Restore(*settings_);
    ApplyMode(settings_->mode, true);
    LoadLinkedPrograms();
}

void CHidWnd::LoadLinkedPrograms() {
    for (size_t mode = 0; mode < kModeCount; ++mode) {
        settings::ReadLinkedPrograms(settings_->descriptors[mode].ProfileName,
                                     linked_programs_[mode]);
    }
}

void CHidWnd::ApplyMode(int mode, bool force_reload) {
    if (!suite::IsValidMode(mode)) {
        return;
    }
    if (mode != settings_->mode) {
        MakeModeCurrent(mode);
    } else if (force_reload) {
        LoadCurrentProfile();
    }
}

void CHidWnd::SwitchMode(int mode) {
    MakeModeCurrent(mode);
}

void CHidWnd::MakeModeCurrent(int mode) {
    settings_->mode = static_cast<uint8_t>(mode);
    mode_state_.WriteSettings(*settings_);
    agent::PostToSettingsPage(suite::kMsgModeChanged, 0, mode);
    LoadCurrentProfile();
}

void CHidWnd::LoadCurrentProfile() {
    tagPROFILE_DATA& profile = settings_->profile;
    settings::ResetProfileData(profile);
    const std::u16string_view name =
        platform::array_text(settings_->descriptors[settings_->mode].ProfileName);
    if (!settings::ReadProfile(name, profile)) {
        platform::log::warning("agent: profile name \"" + platform::utf16_to_utf8(name) +
                               "\" cannot be a file name; its keys stay at their defaults");
    }
    settings::ClampProfileData(profile, false);
    ApplyRepeatDelay(3 - profile.performance.bytes[0]);
}

// The wait dialog hears of the end in any case, so the settings page never hangs.
void CHidWnd::FullUpload() {
    ReloadAndUpload();
    agent::PostToWindow(suite::kWaitDialogTitle, suite::kMsgFullUpload);
}

// The restored files may come from another machine or time: the keyboard's state is the
// agent's, written again so that the other programs read it from the new files.
void CHidWnd::OnSettingsRestored() {
    settings::PrepareUserFolders();
    WriteDeviceState(connected_);
    ReloadAndUpload();
}

void CHidWnd::ReloadAndUpload() {
    LoadAll();
    if (UploadCurrentMode()) {
        ReportBrightness(driver_.QueryBrightness(settings_->mode));
    } else {
        platform::log::warning("agent: the upload did not finish: the keyboard is gone or "
                               "did not take a report");
    }
}

// A report the keyboard did not take (unplugged, stalled) ends the upload at once: the rest
// would only wait out its pauses.
bool CHidWnd::UploadCurrentMode() {
    const int mode = settings_->mode;
    const tagPROFILE_DATA& profile = settings_->profile;
    return driver_.SetLightSwitches(mode, profile.light) == 0 && driver_.SelectMode(mode) == 0 &&
           driver_.UploadKeys(mode, agent::BuildDeviceData(profile, layout_)) == 0 &&
           driver_.SetKeyMode(settings_->keyMode) == 0 &&
           driver_.SetPolling(settings_->pollingRate) == 0;
}

void CHidWnd::ReportBrightness(int level) {
    mode_state_.WriteBrightness(*settings_, level);
    agent::PostToSettingsPage(suite::kMsgBrightness, static_cast<platform::WParam>(level), 0);
}

// The files say the new state before any other program hears of it, so that the hub, which
// reads DevicePlug on the notice, never finds the old one.
void CHidWnd::OnDevicePlug(bool connected) {
    if (connected) {
        OnConnected();
    } else {
        OnRemoved();
    }
    if (!connected) {
        agent::PostToWindow(suite::kHubTitle, suite::kMsgDevicePlug, 0, 0);
        agent::CloseToolWindows();
    }
    agent::PostToWindow(suite::kTrayTitle, suite::kMsgDevicePlug, 0, 0);
}

// The state is written before the mode query, whose pauses would hold it back from the
// programs that look for it.
void CHidWnd::OnConnected() {
    mode_state_.SetSavedMode(agent::kNoSavedMode);
    firmware_number_ = FirmwareNumber(driver_.FirmwareVersion());
    firmware_text_ = platform::format(u"%d", firmware_number_);
    WriteDeviceState(true);
    int device_mode = 0;
    if (driver_.QueryMode(device_mode) == 0) {
        ApplyMode(settings_->mode, true);
    }
    // With a window manager that announces the active window the check follows its changes
    // and nothing wakes the agent meanwhile; without one it looks every 2000 ms.
    if (FollowForeground()) {
        CheckLinkedPrograms();
    } else {
        set_timer(agent::kLinkedProgramTimer, agent::kLinkedProgramPeriodMs);
    }
}

void CHidWnd::OnRemoved() {
    mode_state_.SetSavedMode(agent::kNoSavedMode);
    foreground_watch_.reset();
    kill_timer(agent::kLinkedProgramTimer);
    WriteDeviceState(false);
}

// Once the agent ends nobody serves the keyboard: the files say so, and the tray program hears
// of it as of a removal.
void CHidWnd::OnDestroy() {
    foreground_watch_.reset();
    kill_timer(agent::kLinkedProgramTimer);
    WriteDeviceState(false);
    agent::PostToWindow(suite::kTrayTitle, suite::kMsgDevicePlug, 0, 0);
}

void CHidWnd::WriteDeviceState(bool connected) {
    connected_ = connected;
    const uint32_t plugged = connected ? 1 : 0;
    const std::u16string version = connected && !firmware_text_.empty() ? firmware_text_ : u" ";
    // One rewrite of the hive and one of config.ini per notice. A key that cannot be written is
    // skipped: the hub then only misses the state (the file layer logs why). The state is
    // written again at the next notice, so a crash may take its rename back; each file is
    // flushed whole all the same, for the other values it holds.
    const platform::files::FlushScope flush(platform::files::Flush::file_only);
    using registry::RegistryKey;
    RegistryKey::write_values(registry::Root::current_user,
                              suite::DeviceKeyPath(suite::kDeviceKeyName),
                              {RegistryKey::string_value(suite::kFirmwareValue, version),
                               RegistryKey::dword_value(suite::kDevicePlugValue, plugged)});
    settings::WriteDeviceState(connected ? std::optional<int32_t>(firmware_number_) : std::nullopt,
                               static_cast<int32_t>(plugged));
}

void CHidWnd::OnSyncRequest(platform::WParam category, platform::LParam value) {
    // Categories are small numbers; anything beyond 32 bits names none of them.
    const int32_t known = category <= INT32_MAX ? static_cast<int32_t>(category) : -1;
    const agent::SyncPlan plan = agent::PlanSyncRequest(known, static_cast<int32_t>(value),
                                                        settings_->mode, mode_state_.SavedMode());
    mode_state_.SetSavedMode(plan.saved_mode);
    if (plan.switch_to) {
        SwitchMode(*plan.switch_to);
    }
    if (plan.selectMode) {
        driver_.SelectMode(*plan.selectMode);
    }
}

void CHidWnd::OnLaunchProgram(platform::WParam table, platform::LParam index) {
    const tagPROFILE_DATA& profile = settings_->profile;
    const tagBUTTON_INFO* key = nullptr;
    if (table == 0 && index >= 0 && static_cast<size_t>(index) < kKeyCount) {
        key = &profile.keys[index];
    } else if (table == 1 && index >= 0 && static_cast<size_t>(index) < kGKeyCount) {
        key = &profile.gKeys[index];
    }
    const std::u16string_view path = key ? platform::array_text(key->programPath) : u"";
    if (!path.empty()) {
        OpenProgram(agent::LaunchTarget(path));
    }
}

// The mode of a program linked to a profile follows it into the foreground; the keyboard keeps
// its own on-board mode.
void CHidWnd::CheckLinkedPrograms() {
    const auto mode = agent::MatchLinkedProgram(linked_programs_, ForegroundProgram());
    if (mode && *mode != settings_->mode) {
        SwitchMode(*mode);
    }
}

platform::LResult CHidWnd::window_proc(uint32_t message, platform::WParam wparam,
                                       platform::LParam lparam) {
    if (sync_message_ != 0 && message == sync_message_) {
        OnSyncRequest(wparam, lparam);
        return platform::Window::window_proc(message, wparam, lparam);
    }
    switch (message) {
    case suite::kMsgFullUpload:
        FullUpload();
        return 0;
    case suite::kMsgSettingsRestored:
        OnSettingsRestored();
        return 0;
    case suite::kMsgDeviceEvent:
        driver_.EventHandled();
        OnDeviceEvent(agent::DecodeDeviceEvent(wparam, lparam));
        return 0;
    case suite::kMsgBrightnessQuery:
        ReportBrightness(driver_.QueryBrightness(static_cast<int>(wparam)));
        return 0;
    case suite::kMsgBrightness:
        ReportBrightness(static_cast<int32_t>(wparam));
        return 0;
    case suite::kMsgLaunchProgram:
        OnLaunchProgram(wparam, lparam);
        return 0;
    case suite::kMsgDevicePlug:
        // Only the device link's own notices count; lParam is read from its record.
        if (const auto connected = driver_.TakePlugNotice()) {
            OnDevicePlug(*connected);
        }
        return 0;
    case suite::kMsgResetChannel:
        driver_.ResetChannel();
        break;
    case platform::msg::timer:
        if (wparam == agent::kLinkedProgramTimer) {
            CheckLinkedPrograms();
            return 0;
        }
        break;
    case platform::msg::destroy:
        OnDestroy();
        break;
    default:
        break;
    }
    return platform::Window::window_proc(message, wparam, lparam);
}
