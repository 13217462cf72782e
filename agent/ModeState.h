#pragma once

#include "agent/SyncRequest.h"
#include "settings/Records.h"

#include <cstdint>
#include <optional>

// The agent's mode bookkeeping beside its settings record: the mode a temporary switch left
// (to return to), the instant mode switch under way, and the [Setting] values and brightness
// that were asked for but could not be written, so that they are not lost to the next reload.
class ModeState {
public:
    int32_t SavedMode() const { return saved_mode_; }
    void SetSavedMode(int32_t mode) { saved_mode_ = mode; }
    int32_t InstantSwitch() const { return instant_switch_; }
    void SetInstantSwitch(int32_t code) { instant_switch_ = code; }

    // Writes the record's [Setting] values; when that fails they are kept to be written again.
    void WriteSettings(const tagMECHANICAL_SETTING& settings);
    // Gives the current descriptor the brightness level and writes it; when that fails it is
    // kept likewise.
    void WriteBrightness(tagMECHANICAL_SETTING& settings, int32_t level);
    // After the record was read from the files: what could not be written is put back into it
    // and written again, unless another program wrote the file meanwhile (then its values win).
    void Restore(tagMECHANICAL_SETTING& settings);

private:
    struct SettingValues {
        uint8_t mode, keyMode, pollingRate, syncMode;
        bool operator==(const SettingValues&) const = default;
    };
    // What was asked for, and what the file held when the write failed.
    struct Unwritten {
        SettingValues wanted, found;
    };
    struct UnwrittenBrightness {
        int32_t profile_id, wanted, found;
    };
    static SettingValues ValuesOf(const tagMECHANICAL_SETTING& settings);
    static void Apply(const SettingValues& values, tagMECHANICAL_SETTING& settings);
    void RestoreSettings(tagMECHANICAL_SETTING& settings);
    void RestoreBrightness(tagMECHANICAL_SETTING& settings);

    int32_t saved_mode_ = agent::kNoSavedMode;
    int32_t instant_switch_ = 0;
    std::optional<SettingValues> on_disk_;
    std::optional<Unwritten> settings_;
    std::optional<UnwrittenBrightness> brightness_;
};
