// The half of CHidWnd that follows what happens on the keyboard: message 0x656 from the input
// callback, the key functions the agent carries out and the storage of on-the-fly recordings.
#include "agent/HidWnd.h"
#include "agent/KeyFunction.h"
#include "agent/LayoutTables.h"
#include "agent/Peers.h"
#include "agent/Recording.h"
#include "platform/base/Text.h"
#include "platform/desktop/Desktop.h"
#include "platform/system/PrivateProfile.h"
#include "settings/Defaults.h"
#include "settings/MacroFile.h"
#include "settings/ProfileFile.h"
#include "settings/UserFolder.h"
#include "suite/DeviceProtocol.h"
#include "suite/Limits.h"
#include "suite/Messages.h"
#include "suite/Sync.h"

#include <memory>

using agent::DeviceEvent;

void CHidWnd::OnDeviceEvent(const DeviceEvent& event) {
    switch (event.k) {
    case suite::protocol::kStatusEvent:
        OnStatusEvent(event);
        break;
    case suite::protocol::kOwnEvent:
        OnOwnEvent(event);
        break;
    default:
        OnKeyEvent(event);
        break;
    }
}

void CHidWnd::OnStatusEvent(const DeviceEvent& event) {
    if (event.v == 0) {
        if (const auto index = agent::PollingIndexForInterval(event.s)) {
            OnPollingChanged(*index);
            return;
        }
    }
    switch (event.s) {
    case suite::protocol::kKeyboardEvent:
        Broadcast(suite::kSyncKeyboardEvent, 0);
        break;
    case suite::protocol::kRecordStarted:
        recording_position_ = event.v;
        break;
    case suite::protocol::kRecordEnded:
        StoreRecording();
        break;
    case suite::protocol::kRecordAbandoned:
    case suite::protocol::kRecordAbandonedOther:
        recording_position_ = agent::kNoRecording;
        Broadcast(suite::kSyncRecordingAbandoned, 0);
        break;
    default:
        break;
    }
}

// The keyboard changed its polling rate with its own keys. Only [Setting] PollingRate is
// written: the profile holds nothing of it, and rewriting the profile from the agent's copy
// would undo edits the plug-in made to the file since the last upload.
void CHidWnd::OnPollingChanged(uint8_t index) {
    agent::PostToSettingsPage(suite::kMsgPollingChanged, settings_->mode, index);
    settings_->pollingRate = index;
    platform::profile::write_int(settings::ConfigFilePath(), u"Setting", u"PollingRate", index);
}

// The keyboard switched its mode itself; it already is in that mode, so nothing is sent.
void CHidWnd::OnOwnEvent(const DeviceEvent& event) {
    const int mode = event.v - 1;
    if (event.s == suite::protocol::kModeEvent && IsOtherMode(mode)) {
        SwitchMode(mode);
    }
}

void CHidWnd::OnKeyEvent(const DeviceEvent& event) {
    const bool pressed = event.s != 0;
    switch (agent::KeyEventPathFor(event.v)) {
    case agent::KeyEventPath::keyFunction:
        RunKeyFunction(event.k, pressed);
        break;
    case agent::KeyEventPath::instantSwitch:
        OnInstantKey(event);
        break;
    case agent::KeyEventPath::modeKey:
        if (pressed) {
            FollowDeviceMode();
        }
        break;
    }
}

// Keys the device acts on may have changed its mode; an active instant switch ends at the next
// such report, which is its key's release.
void CHidWnd::OnInstantKey(const DeviceEvent& event) {
    int device_mode = 0;
    const bool queried = driver_.QueryMode(device_mode) == 0;
    if (instant_switch_ != 0) {
        Broadcast(suite::kSyncInstantSwitch, suite::kSwitchEnded);
        instant_switch_ = 0;
    } else {
        RunKeyFunction(event.k, event.s != 0);
    }
    if (queried && IsOtherMode(device_mode)) {
        SwitchMode(device_mode);
    }
}

void CHidWnd::RunKeyFunction(uint8_t position, bool pressed) {
    const auto index = agent::KeyIndexAt(layout_, position);
    if (!index) {
        return;
    }
    const int32_t code = settings_->profile.keys[*index].functionCode;
    const agent::KeyFunctionStep step = agent::KeyFunctionFor(code, pressed);
    using Kind = agent::KeyFunctionStep::Kind;
    switch (step.kind) {
    case Kind::instantSwitch:
        instant_switch_ = code;
        [[fallthrough]];
    case Kind::broadcast:
        Broadcast(step.category, step.value);
        break;
    case Kind::launchProgram:
        post(suite::kMsgLaunchProgram, 0, *index);
        break;
    case Kind::followDeviceMode:
        FollowDeviceMode();
        break;
    case Kind::none:
        break;
    }
}

// Makes the device's mode current after one of its mode keys and, with sync mode on, tells the
// other device programs. Nothing happens when the device does not answer or names no mode.
void CHidWnd::FollowDeviceMode() {
    int device_mode = 0;
    if (driver_.QueryMode(device_mode) != 0 || !suite::IsValidMode(device_mode)) {
        return;
    }
    if (device_mode != settings_->mode) {
        SwitchMode(device_mode);
    }
    if (settings_->syncMode == 1) {
        Broadcast(suite::kSyncMode, device_mode);
    }
}

bool CHidWnd::IsOtherMode(int mode) const {
    return suite::IsValidMode(mode) && mode != settings_->mode;
}

void CHidWnd::Broadcast(int32_t category, int32_t value) {
    platform::desktop::broadcast(sync_message_, static_cast<platform::WParam>(category), value);
}

void CHidWnd::StoreRecording() {
    const uint8_t position = recording_position_;
    recording_position_ = agent::kNoRecording;
    if (position == suite::kInstantRecordingPosition) {
        StoreInstantRecording();
    } else if (position != agent::kNoRecording) {
        StoreKeyRecording(position);
    }
}

// A recording that cannot be read back is not stored: an empty macro would replace what the
// user had.
void CHidWnd::StoreInstantRecording() {
    agent::MacroBlock block{};
    if (driver_.ReadMacro(settings_->mode, suite::kInstantRecordingSlot, block) != 0) {
        return;
    }
    if (settings::WriteMacroFile(agent::InstantRecording(block), settings::InstantMacroPath())) {
        Broadcast(suite::kSyncRecordingStored, 0);
    }
}

void CHidWnd::StoreKeyRecording(uint8_t position) {
    auto index = agent::KeyIndexAt(layout_, position);
    const bool g_key = !index;
    if (g_key) {
        index = agent::GKeyIndexAt(position);
    }
    if (!index) {
        return;
    }
    const int mode = settings_->mode;
    settings::KeyMatrix matrix{};
    if (driver_.ReadKeyMatrix(mode, matrix) != 0) {
        matrix.fill(0);
    }
    agent::MacroBlock block{};
    const int slot = agent::RecordingSlot(settings_->profile, matrix, position);
    if (driver_.ReadMacro(mode, slot, block) != 0) {
        return;
    }
    tagBUTTON_INFO& key =
        g_key ? settings_->profile.gKeys[*index] : settings_->profile.keys[*index];
    agent::AssignRecording(key, block);
    WriteRecordedKey(g_key, *index, key);
}

// Writes the one key into the profile file as it is now on disk, so that nothing else the file
// holds is replaced by the agent's older copy, and tells the settings page to reload the key.
void CHidWnd::WriteRecordedKey(bool g_key, int index, const tagBUTTON_INFO& key) {
    const std::u16string_view name =
        platform::array_text(settings_->descriptors[settings_->mode].ProfileName);
    auto stored = std::make_unique<tagPROFILE_DATA>();
    settings::ResetProfileData(*stored);
    settings::ReadProfile(name, *stored);
    settings::ClampProfileData(*stored, false);
    (g_key ? stored->gKeys[index] : stored->keys[index]) = key;
    settings::WriteProfile(name, *stored);
    agent::PostToSettingsPage(suite::kMsgRecordingStored, settings_->mode,
                              (g_key ? 1 << 16 : 0) | index);
}
