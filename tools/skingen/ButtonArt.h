#pragma once

#include "platform/gfx/Bitmap.h"
#include "tools/skingen/WarningArt.h"

// Push-button faces drawn into a dialog picture at a button's rectangle.
namespace skingen {

enum class ButtonRole { primary, secondary };

void draw_button(platform::Bitmap& target, const platform::Rect& rect, ButtonRole role,
                 ArtState state);

} // namespace skingen
