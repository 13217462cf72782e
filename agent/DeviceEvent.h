#pragma once

#include "platform/window/Message.h"

#include <cstdint>
#include <optional>

// The keyboard's event reports as the agent window receives them in message 0x656, and the
// decisions about them that need nothing but the event itself.
namespace agent {

// k: the key's matrix position, or the protocol's kOwnEvent or kStatusEvent; s: the press state (a
// key), the event code or the polling value; v: the device code the key sent, or the event's value.
struct DeviceEvent {
    uint8_t k = 0;
    uint8_t s = 0;
    uint8_t v = 0;
};

// wParam is the report's byte 3 (v); lParam carries byte 1 (k) in its low byte and byte 2 (s)
// in bits 16 … 23. Other bits, which only a foreign sender could set, are ignored.
DeviceEvent DecodeDeviceEvent(platform::WParam wparam, platform::LParam lparam);

// The polling-rate index of the report interval the keyboard announces: 1 → 3, 2 or 3 → 2,
// 4 … 7 → 1, 8 → 0. Nothing outside 1 … 8.
std::optional<uint8_t> PollingIndexForInterval(uint8_t interval);

// What the agent does with a key's report, by the device code it sent.
enum class KeyEventPath {
    keyFunction,   // a code the function table does not name: run the key's own function
    instantSwitch, // a code the device acts on (instant switches, mouse, media, 0xC7): query
                   // the device's mode around the key's function
    modeKey,       // the keyboard's own mode keys, on press: follow the device's new mode
};
KeyEventPath KeyEventPathFor(uint8_t device_code);

} // namespace agent
