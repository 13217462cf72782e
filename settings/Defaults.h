#pragma once

#include "settings/Records.h"

// Defaults, reset and clamping of the settings records. Every read of a settings file is
// followed by clamping, so values out of range fall back to their defaults.
namespace settings {

inline constexpr uint32_t kDefaultProfileColor = 0xFF; // red
inline constexpr uint8_t kDefaultPollingRate = 3;
inline constexpr uint8_t kPerformanceDefaults[kPerformanceCount] = {3, 0, 0, 1, 0};
inline constexpr uint8_t kPerformanceMaximum[kPerformanceCount] = {3, 3, 4, 3, 3};

// Descriptor m's defaults: ID m, name "Profile <m + 1>", no picture, red, brightness 0.
void ResetDescriptor(tagPROFILE_ICONINFO& descriptor, int mode);
// Everything zero, then light bytes 1 and performance bytes 3, 0, 0, 1, 0.
void ResetProfileData(tagPROFILE_DATA& profile);
// Zero, descriptor defaults, polling-rate index 3 and the profile's defaults.
void ResetSettings(tagMECHANICAL_SETTING& settings);

// Performance bytes above their range and light bytes above 1 fall back to their defaults. Key
// assignments are made safe for their users: an event count above 80 becomes 80 and every text
// field keeps its terminator. With reset, the lighting, performance, linked programs and all key
// assignments are set to their defaults instead.
void ClampProfileData(tagPROFILE_DATA& profile, bool reset);
// Current mode above 2 becomes 0, polling-rate index above 3 becomes 3, key mode and sync mode
// above 1 become 0.
void ClampSettings(tagMECHANICAL_SETTING& settings);

} // namespace settings
