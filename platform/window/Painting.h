#pragma once

#include "platform/gfx/Bitmap.h"
#include "platform/window/Geometry.h"

// Painting of top-level windows into their 32-bit frames. Every top-level window has a frame
// of its size and a marked area; marking posts the window a paint message, and painting draws
// the marked area: the window and its visible descendants bottom to top, each clipped to its
// rectangle, its region and its ancestors. The display is then told what changed.
namespace platform {
class Canvas;
class Window;
} // namespace platform

namespace platform::painting {

// Marks an area of a top-level window (its own coordinates) to be painted.
void invalidate(Window& top_level, const Rect& area);
// Paints the marked area now.
void paint_now(Window& top_level);
// The top-level window's frame as last painted; nullptr before its first painting.
const Bitmap* frame_of(const Window& top_level);
// Drops the frame of a top-level window that is going away.
void forget(const Window& top_level);
// Paints the window and its descendants into the canvas, whose origin is the window's top-left
// corner, limited to the area (window coordinates).
void paint_tree(Window& window, Canvas& canvas, const Rect& area);

} // namespace platform::painting
