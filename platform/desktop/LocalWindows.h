#pragma once

#include "platform/window/Message.h"

#include <string_view>
#include <vector>

// Searches among the windows of this process; safe from any thread.
namespace platform::desktop::local {

// The newest top-level window with the title (ASCII case ignored); null when none.
WindowHandle find_top_level(std::u16string_view title);
// The window with the title below parent, breadth first so that nearer levels win.
WindowHandle find_descendant(WindowHandle parent, std::u16string_view title);
std::vector<WindowHandle> top_levels();
// Activates a window of this process on its own thread, as a restore command does; false when
// the window is gone.
bool activate(WindowHandle window);
// Posts to every top-level window of this process.
void post_to_top_levels(uint32_t message, WParam wparam, LParam lparam);

} // namespace platform::desktop::local
