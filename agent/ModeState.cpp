/*
 * Keeps the [Setting] values and brightness whose write to config.ini failed, together with what
 * the file held at the time. Restore runs after a reread and writes them again only if the file
 * still holds those values. A retry that fails again records the failure again.
 */
#include "agent/ModeState.h"

#include "platform/base/Log.h"
#include "settings/ConfigFile.h"

#include <string>

ModeState::SettingValues ModeState::ValuesOf(const tagMECHANICAL_SETTING& settings) {
    return {settings.mode, settings.keyMode, settings.pollingRate, settings.syncMode};
}

void ModeState::Apply(const SettingValues& values, tagMECHANICAL_SETTING& settings) {
    settings.mode = values.mode;
    settings.keyMode = values.keyMode;
    settings.pollingRate = values.pollingRate;
    settings.syncMode = values.syncMode;
}

void ModeState::WriteSettings(const tagMECHANICAL_SETTING& settings) {
    const SettingValues wanted = ValuesOf(settings);
    if (settings::WriteSettings(settings)) {
        settings_.reset();
        on_disk_ = wanted;
        return;
    }
    platform::log::warning("agent: mode " + std::to_string(wanted.mode) +
                           " stays in memory until config.ini can be written");
    // found keeps the file state from the first failure. With mode 0 on disk, a failed switch to 1
    // and then to 2 leaves wanted 2 and found 0. Without a pending entry, found is the last known
    // disk values, or wanted if none are known.
    const SettingValues found = settings_ ? settings_->found : on_disk_.value_or(wanted);
    settings_ = Unwritten{wanted, found};
}

void ModeState::WriteBrightness(tagMECHANICAL_SETTING& settings, int32_t level) {
    tagPROFILE_ICONINFO& descriptor = settings.descriptors[settings.mode];
    const bool same_profile = brightness_ && brightness_->profile_id == descriptor.ProfileID;
    // An older found value is kept only for a pending level of the same profile ID.
    const int32_t found = same_profile ? brightness_->found : descriptor.ProfileBright;
    descriptor.ProfileBright = level;
    // Cleared before the write, so that a successful write drops any older pending level.
    brightness_.reset();
    if (!settings::WriteBrightness(settings)) {
        platform::log::warning("agent: the brightness stays in memory until config.ini can be "
                               "written");
        brightness_ = UnwrittenBrightness{descriptor.ProfileID, level, found};
    }
}

void ModeState::Restore(tagMECHANICAL_SETTING& settings) {
    RestoreSettings(settings);
    RestoreBrightness(settings);
}

void ModeState::RestoreSettings(tagMECHANICAL_SETTING& settings) {
    const SettingValues read = ValuesOf(settings);
    // Stored before the comparison, so any new failure measures against this read.
    on_disk_ = read;
    if (!settings_) {
        return;
    }
    if (read != settings_->found) {
        settings_.reset(); // another program wrote its choice since
        return;
    }
    Apply(settings_->wanted, settings);
    WriteSettings(settings);
}

void ModeState::RestoreBrightness(tagMECHANICAL_SETTING& settings) {
    if (!brightness_ || settings.mode >= kModeCount) {
        return;
    }
    // Copied because WriteBrightness resets brightness_.
    const UnwrittenBrightness kept = *brightness_;
    tagPROFILE_ICONINFO& descriptor = settings.descriptors[settings.mode];
    if (descriptor.ProfileID != kept.profile_id || descriptor.ProfileBright != kept.found) {
        brightness_.reset();
        return;
    }
    WriteBrightness(settings, kept.wanted);
}
