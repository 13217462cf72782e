#pragma once

// Looks at and arranges the display of an end-to-end test directly (the X11 headers stay out
// of the test files: their macros clash with GoogleTest's names).
namespace x11probe {

// Whether the X11 window is mapped; false also when it does not exist.
bool is_mapped(unsigned long window);
// Names the window active on the root window, as a window manager would.
void announce_active_window(unsigned long window);

} // namespace x11probe
