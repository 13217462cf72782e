#pragma once

#include <cstdint>
#include <optional>

// The display's keyboard auto-repeat delay, set in levels as the system's settings name it.
namespace platform::keyboard {

// Levels 0..3 give 250, 500, 750 and 1000 ms; a level outside is brought to the nearest one.
uint32_t delay_for_level(int level);
// Sets the XKB auto-repeat delay for the level, keeping the repeat interval. False without a
// display or when the server refuses.
bool set_repeat_delay_level(int level);
// The XKB auto-repeat delay now in force.
std::optional<uint32_t> repeat_delay_ms();

} // namespace platform::keyboard
