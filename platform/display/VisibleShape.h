#pragma once

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Region.h"

#include <optional>

namespace platform {

class Window;

// What of a top-level window is shown: its region, less the pixels of its colour key in its
// frame. nullopt when the whole rectangle is shown.
std::optional<Region> visible_shape(const Window& top_level, const Bitmap* frame);
// The pixels of a bitmap whose colour differs from the key.
Region region_without_color(const Bitmap& bitmap, Color key);

} // namespace platform
