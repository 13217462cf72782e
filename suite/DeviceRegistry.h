#pragma once

#include <string>
#include <string_view>

// Where the programs find the keyboard: its entry in the registry's device list and its folder
// inside the per-user folder.
namespace suite {

// The device list: one subkey per device, in the machine hive (written by installers) and in the
// user hive (the hub's exit device and each agent's presence values).
inline constexpr std::u16string_view kDeviceListKey = u"SOFTWARE\\HALVRA\\GamingDevice";
// The keyboard's device key name: its subkey of the device list and the folder of its settings
// inside the per-user folder. One constant serves both, so the hub reads the same config.ini
// the agent writes.
inline constexpr std::u16string_view kDeviceKeyName = u"MECHANICAL";
// The keyboard's display name, the registry value "Name" its installer writes.
inline constexpr std::u16string_view kDeviceDisplayName = u"Duvuderora";
// Values of a device's subkey: its plug-in folder (machine hive, from the installer), its
// presence and firmware version (user hive, from its agent).
inline constexpr std::u16string_view kPluginFolderValue = u"Path";
inline constexpr std::u16string_view kDevicePlugValue = u"DevicePlug";
inline constexpr std::u16string_view kFirmwareValue = u"FWVersion";
// Value of the device list's user key: the device the hub showed when it closed.
inline constexpr std::u16string_view kExitDeviceValue = u"ExitDeviceName";
// The per-user folder's name inside the roaming application-data folder.
inline constexpr std::u16string_view kUserFolderName = u"Halvra Customize Software";

// A device's subkey of the device list.
inline std::u16string DeviceKeyPath(std::u16string_view key_name) {
    return std::u16string(kDeviceListKey) + u"\\" + std::u16string(key_name);
}

} // namespace suite
