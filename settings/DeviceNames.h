#pragma once

#include <string_view>

// Names under which the programs find the keyboard.
namespace settings {

// The keyboard's device key name: the registry subkey under which the hub finds the device and
// the folder of its settings inside the per-user folder. One constant serves both, so the hub
// reads the same config.ini the agent writes.
inline constexpr std::u16string_view kDeviceKeyName = u"MECHANICAL";
// The keyboard's display name, the registry value "Name" its installer writes.
inline constexpr std::u16string_view kDeviceDisplayName = u"Duvuderora";
// The per-user folder's name inside the roaming application-data folder.
inline constexpr std::u16string_view kUserFolderName = u"Halvra Customize Software";

} // namespace settings
