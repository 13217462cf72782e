#pragma once

#include "platform/gfx/Geometry.h"

#include <cstdint>
#include <optional>

namespace platform {

class Window;

// The size of the default screen of the X11 desktop backend; nothing without one.
std::optional<Size> screen_size();
// Asks a compositing manager to show the top-level window with the opacity (255 opaque) through
// _NET_WM_WINDOW_OPACITY. Without a compositor nothing changes on the screen; without an X11
// backend it does nothing.
void set_window_opacity(Window& top_level, uint8_t alpha);

} // namespace platform
