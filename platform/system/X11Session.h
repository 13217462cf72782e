#pragma once

#include <functional>

using Display = struct _XDisplay;

// The shell services' own connection to the display named by $DISPLAY, opened on first use and
// shared by the process. Calls are serialised, so any thread may use it.
namespace platform::x11 {

// Makes X11 errors on requests a warning in the log instead of the end of the process: a
// window of another program may vanish between a query and the next request. Process-wide.
void install_quiet_error_handler();

// Runs work with the display; false (work not run) when there is no display.
bool with_display(const std::function<void(Display*)>& work);

} // namespace platform::x11
