#pragma once

#include "platform/window/Message.h"

#include <array>
#include <cstdint>
#include <optional>

// How a posted message travels to another program: five 32-bit words, the payload of one X11
// ClientMessage of format 32.
//   word 0: message number (low 16 bits) | target slot (high 16 bits; 0 = the top-level itself)
//   words 1, 2: wparam, low and high half
//   words 3, 4: lparam, low and high half (so negative values keep their sign)
// Window message numbers stay below 0x10000 (registered ones end at 0xFFFF), which leaves the
// high half of word 0 for the slot of a titled child window.
namespace platform::desktop::wire {

struct Post {
    uint32_t message = 0;
    uint16_t slot = 0;
    WParam wparam = 0;
    LParam lparam = 0;
    friend bool operator==(const Post&, const Post&) = default;
};

using Words = std::array<uint32_t, 5>;

Words encode(const Post& post);
Post decode(const Words& words);

// Whether a message may go to another program: numbers above 0xFFFF never do, nor system
// messages whose parameters may be pointers. Close and command carry plain numbers, and private
// and registered messages (0x400 and up) carry numbers by the suite's convention.
bool may_cross_programs(uint32_t message);

// Handles of windows in other programs: the marker bit, the X11 window id and the slot.
WindowHandle remote_handle(uint32_t native_window, uint16_t slot);
uint32_t native_window_of(WindowHandle handle);
uint16_t slot_of(WindowHandle handle);

} // namespace platform::desktop::wire
