#pragma once

#include "platform/inputhook/KeyboardMap.h"

#include <memory>
#include <vector>

using Display = struct _XDisplay;

// The active X11 keyboard layout as a keyboard map.
namespace platform {

// What the layout says of one key from the symbol on its first level: letters name their
// virtual key (so an AZERTY layout gives A where a US one has Q), and Caps Lock turns a letter
// into its capital.
LayoutKey layout_key(uint32_t keycode, unsigned long symbol);
// The keys of the layout group the keyboard is in now, read from the server.
std::vector<LayoutKey> read_layout_keys(Display* display);

// The map of the layout active now: read from the display when there is one, else the US map.
// Callers that convert many keys take it once and keep it for the batch.
std::shared_ptr<const KeyboardMap> active_keyboard_map();
// Makes active_keyboard_map() answer `map` (nullptr returns to the display), for programs and
// tests that must not depend on the user's layout.
void set_keyboard_map_override(std::shared_ptr<const KeyboardMap> map);

} // namespace platform
