/*
 * Resets and clamps the settings records in place. The Reset functions zero a record with memset
 * and then fill in the descriptor, lighting and performance defaults. The Clamp functions replace
 * out-of-range bytes with their defaults and force terminators and event counts into their fields,
 * so readers cannot run past them.
 */
#include "settings/Defaults.h"

#include "platform/base/Format.h"
#include "platform/base/Text.h"
#include "suite/Limits.h"

#include <algorithm>
#include <cstring>

namespace settings {
namespace {

void ResetLight(tagLIGHT_INFO& light) {
    // Every byte of the lighting record becomes 1, the highest byte value ClampProfileData lets
    // stand.
    std::memset(&light, 1, sizeof light);
}

void ResetPerformance(tagPERFORMANCE_INFO& performance) {
    std::copy_n(kPerformanceDefaults, kPerformanceCount, performance.bytes);
}

template <size_t N>
void Terminate(char16_t (&text)[N]) {
    // Writing the last element guarantees a terminator even when a full-length text filled the
    // array; shorter texts are unchanged.
    text[N - 1] = u'\0';
}

// Users of a key assignment read its events by count and its texts up to the terminator, so a
// record from a damaged or foreign file must not let either run past its field.
void MakeSafe(tagBUTTON_INFO& key) {
    key.eventCount = std::min<uint8_t>(key.eventCount, kMacroEventCount);
    Terminate(key.programPath);
    Terminate(key.iconPath);
    Terminate(key.macroName);
}

} // namespace

void ResetDescriptor(tagPROFILE_ICONINFO& descriptor, int mode) {
    descriptor = {};
    descriptor.ProfileID = mode;
    // For example, mode 0 gets the name "Profile 1".
    platform::copy_to_array(descriptor.ProfileName, platform::format(u"Profile %d", mode + 1));
    descriptor.ProfileColor = kDefaultProfileColor;
}

void ResetProfileData(tagPROFILE_DATA& profile) {
    std::memset(&profile, 0, sizeof profile);
    ResetLight(profile.light);
    ResetPerformance(profile.performance);
}

void ResetSettings(tagMECHANICAL_SETTING& settings) {
    // Zeroing comes first, so every field not set below starts at zero.
    std::memset(&settings, 0, sizeof settings);
    for (size_t m = 0; m < kModeCount; ++m) {
        ResetDescriptor(settings.descriptors[m], static_cast<int>(m));
    }
    settings.pollingRate = kDefaultPollingRate;
    ResetProfileData(settings.profile);
}

void ClampProfileData(tagPROFILE_DATA& profile, bool reset) {
    if (reset) {
        // The reset path returns before clamping because its defaults are already in range.
        std::memset(profile.linkExe, 0, sizeof profile.linkExe);
        std::memset(profile.keys, 0, sizeof profile.keys);
        std::memset(profile.gKeys, 0, sizeof profile.gKeys);
        ResetLight(profile.light);
        ResetPerformance(profile.performance);
        return;
    }
    for (size_t i = 0; i < kPerformanceCount; ++i) {
        // Bytes are checked one by one against the table. For example, byte 2 holding 7 is above
        // its maximum of 4 and becomes 0.
        if (profile.performance.bytes[i] > kPerformanceMaximum[i]) {
            profile.performance.bytes[i] = kPerformanceDefaults[i];
        }
    }
    auto* light = reinterpret_cast<uint8_t*>(&profile.light);
    // The lighting record is scanned as raw bytes; any byte above 1 becomes 1.
    std::replace_if(
        light, light + sizeof profile.light, [](uint8_t b) { return b > 1; }, 1);
    for (auto& path : profile.linkExe) {
        Terminate(path);
    }
    std::for_each(std::begin(profile.keys), std::end(profile.keys), MakeSafe);
    std::for_each(std::begin(profile.gKeys), std::end(profile.gKeys), MakeSafe);
}

void ClampSettings(tagMECHANICAL_SETTING& settings) {
    if (!suite::IsValidMode(settings.mode)) {
        settings.mode = 0;
    }
    // For example, the 0xFF that ReadByte gives for a stored value out of range becomes 3.
    if (settings.pollingRate > 3) {
        settings.pollingRate = kDefaultPollingRate;
    }
    if (settings.keyMode > 1) {
        settings.keyMode = 0;
    }
    if (settings.syncMode > 1) {
        settings.syncMode = 0;
    }
}

} // namespace settings
