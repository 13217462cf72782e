#include "agent/HidWnd.h"

#include "agent/DeviceData.h"
#include "agent/Peers.h"
#include "agent/ProgramLaunch.h"
#include "agent/SyncRequest.h"
#include "platform/base/Format.h"
#include "platform/base/Path.h"
#include "platform/base/Text.h"
#include "platform/desktop/Desktop.h"
#include "platform/system/Foreground.h"
#include "platform/system/KeyboardRepeat.h"
#include "platform/system/KnownFolders.h"
#include "platform/system/RegistryKey.h"
#include "platform/system/Shell.h"
#include "platform/window/MessageNumbers.h"
#include "settings/ConfigFile.h"
#include "settings/Defaults.h"
#include "settings/ProfileFile.h"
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

void CHidWnd::ApplyRepeatDelay(int level) {
    platform::keyboard::set_repeat_delay_level(level);
}

void CHidWnd::LoadAll() {
    settings::ResetSettings(*settings_);
    settings::ReadSettings(*settings_);
    settings::ClampSettings(*settings_);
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
    settings::WriteSettings(*settings_);
    agent::PostToSettingsPage(suite::kMsgModeChanged, 0, mode);
    LoadCurrentProfile();
}

void CHidWnd::LoadCurrentProfile() {
    tagPROFILE_DATA& profile = settings_->profile;
    settings::ResetProfileData(profile);
    settings::ReadProfile(settings_->descriptors[settings_->mode].ProfileName, profile);
    settings::ClampProfileData(profile, false);
    ApplyRepeatDelay(3 - profile.performance.bytes[0]);
}

void CHidWnd::FullUpload() {
    LoadAll();
    const int mode = settings_->mode;
    const tagPROFILE_DATA& profile = settings_->profile;
    driver_.SetLightSwitches(mode, profile.light);
    driver_.SelectMode(mode);
    driver_.UploadKeys(mode, agent::BuildDeviceData(profile, layout_));
    driver_.SetKeyMode(settings_->keyMode);
    driver_.SetPolling(settings_->pollingRate);
    ReportBrightness(driver_.QueryBrightness(mode));
    agent::PostToWindow(suite::kWaitDialogTitle, suite::kMsgFullUpload);
}

void CHidWnd::ReportBrightness(int level) {
    settings_->descriptors[settings_->mode].ProfileBright = level;
    settings::WriteBrightness(*settings_);
    agent::PostToSettingsPage(suite::kMsgBrightness, static_cast<platform::WParam>(level), 0);
}

void CHidWnd::OnDevicePlug(bool connected) {
    if (connected) {
        OnConnected();
    } else {
        OnRemoved();
    }
    PublishDeviceState(connected);
}

void CHidWnd::OnConnected() {
    saved_mode_ = -1;
    const int32_t version = FirmwareNumber(driver_.FirmwareVersion());
    settings::WriteFirmwareVersion(version);
    firmware_text_ = platform::format(u"%d", version);
    int device_mode = 0;
    if (driver_.QueryMode(device_mode) == 0) {
        ApplyMode(settings_->mode, true);
    }
    set_timer(agent::kLinkedProgramTimer, agent::kLinkedProgramPeriodMs);
}

void CHidWnd::OnRemoved() {
    saved_mode_ = -1;
    kill_timer(agent::kLinkedProgramTimer);
    agent::PostToWindow(suite::kHubTitle, suite::kMsgDevicePlug, 0, 0);
    agent::CloseToolWindows();
}

void CHidWnd::PublishDeviceState(bool connected) {
    const uint32_t plugged = connected ? 1 : 0;
    const std::u16string version = connected && !firmware_text_.empty() ? firmware_text_ : u" ";
    // A key that cannot be opened is skipped: the hub then only misses the state.
    if (auto key = registry::RegistryKey::create(registry::Root::current_user,
                                                 suite::DeviceKeyPath(suite::kDeviceKeyName))) {
        key->set_string(suite::kFirmwareValue, version);
        key->set_dword(suite::kDevicePlugValue, plugged);
    }
    settings::WritePlugState(static_cast<int32_t>(plugged));
    agent::PostToWindow(suite::kTrayTitle, suite::kMsgDevicePlug, 0, 0);
}

void CHidWnd::OnSyncRequest(platform::WParam category, platform::LParam value) {
    // Categories are small numbers; anything beyond 32 bits names none of them.
    const int32_t known = category <= INT32_MAX ? static_cast<int32_t>(category) : -1;
    const agent::SyncPlan plan =
        agent::PlanSyncRequest(known, static_cast<int32_t>(value), settings_->mode, saved_mode_);
    saved_mode_ = plan.saved_mode;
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
    case suite::kMsgDeviceEvent:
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
        OnDevicePlug(lparam != 0);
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
        kill_timer(agent::kLinkedProgramTimer);
        break;
    default:
        break;
    }
    return platform::Window::window_proc(message, wparam, lparam);
}
