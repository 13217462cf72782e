#pragma once

#include <string_view>

// The few desktop services the agent needs beyond windows and messages.
namespace agent {

// Sets the keyboard's auto-repeat delay to level 0 … 3 (250 ms × (level + 1)) on the X11
// display, keeping the repeat interval. Nothing without a display.
void SetKeyboardRepeatDelay(int level);
// Starts a program detached from the agent, with no arguments. A name ending in ".exe" that is
// missing is tried without the extension. False when there is nothing to start.
bool StartProgram(std::u16string_view path);

} // namespace agent
