#pragma once

#include "platform/gfx/Bitmap.h"

#include <cstdint>
#include <vector>

// The wait dialog's animation: a dark tile with a ring of dots whose bright head moves one step
// per frame. Everything outside the tile is the face colour, which the dialog keys out.
namespace skingen {

namespace loading_layout {
inline constexpr platform::Size kSize{62, 71};
inline constexpr int kFrameCount = 6;
inline constexpr int kFrameDelayMs = 200;
} // namespace loading_layout

std::vector<platform::Bitmap> DrawLoadingFrames();
// The frames as the GIF file the plug-in embeds.
std::vector<uint8_t> EncodeLoadingAnimation();

} // namespace skingen
