#pragma once

#include "platform/window/Message.h"

#include <cstdint>
#include <span>

namespace platform {
class KeyboardMap;
}

// The key table: the keyboard's device key codes (keyboard usages) beside the host's virtual
// keys and set-1 scan codes, and the two conversions between device codes and virtual keys
// through the active layout. Rows are searched from the first, so their order is part of the
// table: a device code or scan code that appears twice answers with its first row, and a key
// with the 0xE0 prefix takes the second row of its scan code.

struct KeyRow {
    uint8_t device_code;
    uint8_t virtual_key;
    uint8_t scan_code;
    bool extended;
};

std::span<const KeyRow> KeyTable();

// The device code of a virtual key in the layout; 0 when the table has none.
uint8_t VirtualKeyToDeviceCode(uint32_t virtual_key, const platform::KeyboardMap& layout);
// The virtual key of a device code in the layout; 0 when there is none.
uint32_t DeviceCodeToVirtualKey(uint32_t device_code, const platform::KeyboardMap& layout);
// The device code of a key the input hook reported: the Enter key with the extended flag is the
// keypad's Enter, device code 0x58; every other key as VirtualKeyToDeviceCode.
uint8_t HookKeyToDeviceCode(uint32_t virtual_key, platform::LParam flags,
                            const platform::KeyboardMap& layout);
