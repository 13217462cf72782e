#pragma once

#include <cstdint>
#include <span>

// The keys of a PC keyboard as the Linux input layer numbers them, with what the host's
// conventions call them: the set-1 scan code (with the 0xE0 prefix flag), the virtual-key code a
// US layout gives the key and the character it types there with only Caps Lock on. X11 key codes
// are these numbers plus 8.
namespace platform {

struct PhysicalKey {
    uint16_t input_code = 0;
    uint8_t scan_code = 0;
    bool extended = false;
    uint8_t virtual_key = 0;
    char16_t us_character = 0; // 0 for keys that type nothing
};

// Every key the keyboard map knows, ordered by input code.
std::span<const PhysicalKey> physical_keys();

// The X11 key code of an input code and back.
inline constexpr uint32_t kX11KeycodeOffset = 8;

} // namespace platform
