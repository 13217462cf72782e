#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

// One keyboard layout as the key conversions need it: for every key its set-1 scan code (with
// the 0xE0 prefix flag), its virtual-key code and the character it types with only Caps Lock on.
// Built from the keys' symbols in the active X11 layout, or the fixed US layout where there is
// no display.
namespace platform {

struct MappedKey {
    uint8_t scan_code = 0;
    bool extended = false;
    uint32_t virtual_key = 0;
    char16_t caps_character = 0; // 0 when the key types nothing
};

// A key of a layout by its X11 key code: the character its first level types (0 for none) and
// the virtual key its symbol names when the layout decides it (letters), else 0 to keep the
// key's own one.
struct LayoutKey {
    uint32_t keycode = 0;
    uint32_t virtual_key = 0;
    char16_t caps_character = 0;
};

class KeyboardMap {
public:
    // The US layout.
    static const KeyboardMap& us();
    // The US layout's keys with what `layout` says of them; keys the layout lacks keep the US
    // meaning.
    static KeyboardMap with_layout(std::span<const LayoutKey> layout);

    // The scan code of the key that gives the virtual key (a key without the prefix first); 0
    // when no key does. The side-neutral Shift, Ctrl and Alt codes take their left keys.
    uint32_t scan_code_of(uint32_t virtual_key) const;
    // The virtual key of the key with the scan code; 0 when there is none.
    uint32_t virtual_key_of(uint32_t scan_code, bool extended) const;
    // The character the key of the virtual key types with only Caps Lock on; 0 when none.
    char16_t caps_character(uint32_t virtual_key) const;
    // The key of an X11 key code; nothing for codes the map does not know.
    std::optional<MappedKey> key_of_keycode(uint32_t keycode) const;

private:
    const MappedKey* first_with(uint32_t virtual_key) const;

    std::array<std::optional<MappedKey>, 256> keys_{};
};

} // namespace platform
