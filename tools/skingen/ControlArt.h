#pragma once

#include "platform/gfx/Bitmap.h"
#include "tools/skingen/WarningArt.h"

// Pictures of the plug-in's skinned controls.
namespace skingen {

// The scroll-bar grid: eight columns as wide as a bar is thick (up arrow, down arrow, track and
// thumb of a vertical bar, then left arrow, right arrow, track and thumb of a horizontal bar) and
// nine rows of the same height: row 0 normal, 1 hover, 2 pressed, 3 disabled; rows 4 to 8 repeat
// the normal look.
inline constexpr int kScrollThickness = 14;
inline constexpr int kScrollRows = 9;
platform::Bitmap DrawScrollBarGrid();

// The thumb of the picture slider, normal or pressed.
inline constexpr platform::Size kSliderThumbSize{16, 20};
platform::Bitmap DrawSliderThumb(bool pressed);

// One entry of a skinned menu in the state; the menu is as wide as this picture.
inline constexpr platform::Size kMenuEntrySize{160, 16};
platform::Bitmap DrawMenuEntry(ArtState state);

} // namespace skingen
