#pragma once

#include <optional>
#include <string_view>

using Display = struct _XDisplay;

// Bringing a window of the display to the front, as the user's own request would: what a
// program that is started a second time does for its running first instance.
namespace platform::desktop::x11activation {

// The user time of the launch that started this program: the number after "_TIME" in the
// startup id a launcher hands over in DESKTOP_STARTUP_ID. Nothing without a usable one.
std::optional<unsigned long> launch_time(std::string_view startup_id);
// The X server's time now, read from the property change of a scratch window.
unsigned long server_time(Display* display);
// Restores the window when it is minimised and asks the window manager to activate it for an
// application (source 1) with the user time given. Without a manager that takes such requests,
// a shown window is raised.
void activate(Display* display, unsigned long window, unsigned long user_time);

} // namespace platform::desktop::x11activation
