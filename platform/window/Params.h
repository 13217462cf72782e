#pragma once

#include "platform/window/Geometry.h"
#include "platform/window/Message.h"

#include <cstdint>

// Packing of two 16-bit values into a message parameter, as positions, sizes, control
// notifications and scroll requests carry them.
namespace platform {

constexpr LParam pack_words(int32_t low, int32_t high) {
    return static_cast<LParam>((static_cast<uint32_t>(high & 0xFFFF) << 16) |
                               static_cast<uint32_t>(low & 0xFFFF));
}
constexpr WParam pack_wparam(int32_t low, int32_t high) {
    return static_cast<WParam>(static_cast<uint32_t>(pack_words(low, high)));
}
constexpr LParam pack_point(Point point) {
    return pack_words(point.x, point.y);
}
// The signed low and high words of a parameter.
constexpr int16_t low_word(uint64_t value) {
    return static_cast<int16_t>(value & 0xFFFF);
}
constexpr int16_t high_word(uint64_t value) {
    return static_cast<int16_t>((value >> 16) & 0xFFFF);
}
constexpr Point point_of(LParam lparam) {
    return {low_word(static_cast<uint64_t>(lparam)), high_word(static_cast<uint64_t>(lparam))};
}

// Mouse key flags in the first parameter of mouse messages.
namespace mouse_keys {
inline constexpr WParam left = 0x0001;
inline constexpr WParam right = 0x0002;
inline constexpr WParam shift = 0x0004;
inline constexpr WParam control = 0x0008;
inline constexpr WParam middle = 0x0010;
} // namespace mouse_keys

} // namespace platform
