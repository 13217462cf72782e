#pragma once

#include "platform/gfx/Bitmap.h"

namespace platform {

// Scales the part `from` of the source into `placed` (target coordinates), writing only the
// pixels inside `visible`: bilinear when enlarging, area averaging when reducing, each axis on
// its own. Works on premultiplied pixels so that transparent pixels do not darken their
// neighbours. With blend the scaled pixels are drawn over the target, otherwise they replace it.
void resample(const Bitmap& source, const Rect& from, Bitmap& target, const Rect& placed,
              const Rect& visible, bool blend);

} // namespace platform
