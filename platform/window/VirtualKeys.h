/*
 * Named key codes that key messages carry, so input code can compare a message's key against a
 * name instead of a bare number. The values are shared with the system, so a constant may be
 * renamed but never renumbered.
 */
#pragma once

#include <cstdint>

// Virtual-key codes of the key messages. They keep their well-known values because the system
// stores and compares them. Letters and digits are their upper-case ASCII codes.
namespace platform::vk {

inline constexpr uint32_t back = 0x08;
inline constexpr uint32_t tab = 0x09;
inline constexpr uint32_t enter = 0x0D;
// These are the generic modifier codes. The sided codes further down name one physical key each,
// so a test that accepts only one of the two forms misses keys reported in the other.
inline constexpr uint32_t shift = 0x10;
inline constexpr uint32_t control = 0x11;
inline constexpr uint32_t menu = 0x12;
inline constexpr uint32_t pause = 0x13;
inline constexpr uint32_t caps_lock = 0x14;
inline constexpr uint32_t escape = 0x1B;
inline constexpr uint32_t space = 0x20;
inline constexpr uint32_t page_up = 0x21;
inline constexpr uint32_t page_down = 0x22;
inline constexpr uint32_t end = 0x23;
inline constexpr uint32_t home = 0x24;
inline constexpr uint32_t left = 0x25;
inline constexpr uint32_t up = 0x26;
inline constexpr uint32_t right = 0x27;
inline constexpr uint32_t down = 0x28;
inline constexpr uint32_t print_screen = 0x2C;
inline constexpr uint32_t insert = 0x2D;
inline constexpr uint32_t del = 0x2E;
// Only the first digit is named. Because digits are their ASCII codes, key_0 + 7 is 0x37, the 7
// key, and any digit key d lies in key_0 <= d <= key_0 + 9.
inline constexpr uint32_t key_0 = 0x30;
// Only A is named. key_a + n is the letter n places after A, so key_a + 25 is 0x5A, the Z key.
inline constexpr uint32_t key_a = 0x41;
inline constexpr uint32_t left_windows = 0x5B;
inline constexpr uint32_t right_windows = 0x5C;
inline constexpr uint32_t apps = 0x5D;
inline constexpr uint32_t numpad_0 = 0x60;
inline constexpr uint32_t multiply = 0x6A;
inline constexpr uint32_t add = 0x6B;
inline constexpr uint32_t subtract = 0x6D;
inline constexpr uint32_t decimal = 0x6E;
inline constexpr uint32_t divide = 0x6F;
inline constexpr uint32_t f1 = 0x70;
inline constexpr uint32_t num_lock = 0x90;
inline constexpr uint32_t scroll_lock = 0x91;
inline constexpr uint32_t left_shift = 0xA0;
inline constexpr uint32_t right_shift = 0xA1;
inline constexpr uint32_t left_control = 0xA2;
inline constexpr uint32_t right_control = 0xA3;
inline constexpr uint32_t left_menu = 0xA4;
inline constexpr uint32_t right_menu = 0xA5;
inline constexpr uint32_t oem_1 = 0xBA;      // ;:
inline constexpr uint32_t oem_plus = 0xBB;   // =+
inline constexpr uint32_t oem_comma = 0xBC;  // ,<
inline constexpr uint32_t oem_minus = 0xBD;  // -_
inline constexpr uint32_t oem_period = 0xBE; // .>
inline constexpr uint32_t oem_2 = 0xBF;      // /?
inline constexpr uint32_t oem_3 = 0xC0;      // `~
inline constexpr uint32_t oem_4 = 0xDB;      // [{
inline constexpr uint32_t oem_5 = 0xDC;      // \|
inline constexpr uint32_t oem_6 = 0xDD;      // ]}
inline constexpr uint32_t oem_7 = 0xDE;      // '"

} // namespace platform::vk
