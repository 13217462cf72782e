#pragma once

#include <cstdint>

// What an X11 key symbol means to the window layer: its virtual-key code and the character it
// types.
namespace platform::x11keys {

// The virtual-key code of a key symbol; 0 for symbols without one.
uint32_t virtual_key_of(unsigned long keysym);
// The UTF-16 character a key symbol types; 0 for keys that type none (arrows, Shift, Enter,
// Backspace...), which reach the windows as keys only.
char16_t character_of(unsigned long keysym);

} // namespace platform::x11keys
