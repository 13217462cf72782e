#include "platform/inputhook/KeyboardMap.h"

#include "platform/inputhook/PhysicalKeys.h"
#include "platform/window/VirtualKeys.h"

namespace platform {
namespace {

KeyboardMap build_us() {
    return KeyboardMap::with_layout({});
}

// The left key stands for a side-neutral modifier code.
uint32_t sided(uint32_t virtual_key) {
    switch (virtual_key) {
    case vk::shift:
        return vk::left_shift;
    case vk::control:
        return vk::left_control;
    case vk::menu:
        return vk::left_menu;
    default:
        return virtual_key;
    }
}

} // namespace

const KeyboardMap& KeyboardMap::us() {
    static const KeyboardMap map = build_us();
    return map;
}

KeyboardMap KeyboardMap::with_layout(std::span<const LayoutKey> layout) {
    KeyboardMap map;
    for (const PhysicalKey& key : physical_keys()) {
        const uint32_t keycode = key.input_code + kX11KeycodeOffset;
        if (keycode < map.keys_.size()) {
            map.keys_[keycode] =
                MappedKey{key.scan_code, key.extended, key.virtual_key, key.us_character};
        }
    }
    for (const LayoutKey& key : layout) {
        if (key.keycode >= map.keys_.size() || !map.keys_[key.keycode]) {
            continue;
        }
        MappedKey& mapped = *map.keys_[key.keycode];
        mapped.caps_character = key.caps_character;
        if (key.virtual_key != 0) {
            mapped.virtual_key = key.virtual_key;
        }
    }
    return map;
}

const MappedKey* KeyboardMap::first_with(uint32_t virtual_key) const {
    const MappedKey* extended = nullptr;
    for (const auto& key : keys_) {
        if (!key || key->virtual_key != virtual_key) {
            continue;
        }
        if (!key->extended) {
            return &*key;
        }
        if (!extended) {
            extended = &*key;
        }
    }
    return extended;
}

uint32_t KeyboardMap::scan_code_of(uint32_t virtual_key) const {
    const MappedKey* key = virtual_key == 0 ? nullptr : first_with(sided(virtual_key));
    return key ? key->scan_code : 0;
}

uint32_t KeyboardMap::virtual_key_of(uint32_t scan_code, bool extended) const {
    for (const auto& key : keys_) {
        if (key && key->scan_code == scan_code && key->extended == extended) {
            return key->virtual_key;
        }
    }
    return 0;
}

char16_t KeyboardMap::caps_character(uint32_t virtual_key) const {
    const MappedKey* key = virtual_key == 0 ? nullptr : first_with(virtual_key);
    return key ? key->caps_character : 0;
}

std::optional<MappedKey> KeyboardMap::key_of_keycode(uint32_t keycode) const {
    return keycode < keys_.size() ? keys_[keycode] : std::nullopt;
}

} // namespace platform
