#pragma once

#include "platform/gfx/Bitmap.h"
#include "tools/skingen/WarningArt.h"

// Push-button faces drawn into a dialog picture at a button's rectangle.
namespace skingen {

enum class ButtonRole { primary, secondary };

// A dialog's ground: the window colour, a title bar of the height with the accent along its top,
// and a frame round it all.
void draw_dialog_frame(platform::Bitmap& target, int title_bar_height);

void draw_button(platform::Bitmap& target, const platform::Rect& rect, ButtonRole role,
                 ArtState state);

// The title band's window buttons: a glyph on the band, a rounded face under the pointer (red
// for close).
enum class WindowButton { minimise, close };
void draw_window_button(platform::Bitmap& target, const platform::Rect& rect, WindowButton kind,
                        ArtState state);

} // namespace skingen
