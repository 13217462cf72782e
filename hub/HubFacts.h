#pragma once

#include <cstdint>
#include <string_view>

// Names and numbers by which the hub is found and told things.
namespace hub_facts {

// Posted by the plug-in page: show the previous (second parameter below 0) or next device.
inline constexpr uint32_t kSwitchDeviceMessage = 0x5400;
// Posted by a device's agent: the set of devices or a device's presence changed.
inline constexpr uint32_t kDeviceChangeMessage = 0x5401;

inline constexpr std::u16string_view kHubTitle = u"Halvra Customize Software";
inline constexpr std::u16string_view kHubMutexName = u"Halvra Customize Software_DeviceHub";

// HKEY_LOCAL_MACHINE: one subkey per registered device. HKEY_CURRENT_USER: the exit device and,
// per device, its presence.
inline constexpr std::u16string_view kDevicesKey = u"SOFTWARE\\HALVRA\\GamingDevice";

} // namespace hub_facts
