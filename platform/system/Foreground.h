#pragma once

#include <optional>
#include <string>
#include <sys/types.h>

// The program that owns the active window of the display, as the window manager announces it.
namespace platform::foreground {

// The process of the window named by the root window's _NET_ACTIVE_WINDOW, by its _NET_WM_PID.
// Nothing without a display, an active window or a process id on it.
std::optional<pid_t> process_id();
// The executable name of that process ("game.exe"); empty when unknown.
std::u16string process_name();

} // namespace platform::foreground
