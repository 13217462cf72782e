#pragma once

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Region.h"

namespace platform {

// The region of a mask picture: every pixel that is not pure white (any of red, green or blue
// below 255) belongs to it. A pixel that is not opaque counts as drawn over black, so transparent
// parts of a mask are inside. Each row's runs become one-pixel-high rectangles, which are united
// with the result in blocks of kMaskBlockSize to keep the number of region operations small.
Region region_from_mask(const Bitmap& mask);

inline constexpr size_t kMaskBlockSize = 2000;

} // namespace platform
