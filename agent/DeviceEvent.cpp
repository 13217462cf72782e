#include "agent/DeviceEvent.h"

#include "settings/FunctionCodes.h"

#include <bit>

namespace agent {
namespace {

// The last row of a device code decides its path: the mode keys' rows come before the first
// instant keyboard switch, every later row names a code the device acts on by itself.
constexpr int32_t kFirstDeviceActionCode = 0x143;

} // namespace

DeviceEvent DecodeDeviceEvent(platform::WParam wparam, platform::LParam lparam) {
    const auto bits = static_cast<uintptr_t>(lparam);
    return DeviceEvent{static_cast<uint8_t>(bits & 0xFF), static_cast<uint8_t>((bits >> 16) & 0xFF),
                       static_cast<uint8_t>(wparam & 0xFF)};
}

std::optional<uint8_t> PollingIndexForInterval(uint8_t interval) {
    if (interval < 1 || interval > 8) {
        return std::nullopt;
    }
    // 3 − ⌊log₂ interval⌋.
    return static_cast<uint8_t>(3 - (std::bit_width(interval) - 1));
}

KeyEventPath KeyEventPathFor(uint8_t device_code) {
    const int32_t code = settings::FunctionForDeviceCode(device_code);
    if (code == 0) {
        return KeyEventPath::keyFunction;
    }
    return code >= kFirstDeviceActionCode ? KeyEventPath::instantSwitch : KeyEventPath::modeKey;
}

} // namespace agent
