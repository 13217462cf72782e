#pragma once

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Font.h"

#include <string>
#include <string_view>
#include <vector>

namespace skingen {

// Breaks text at blanks into lines no wider than width in the font; a word wider than the width
// stays whole on its own line.
std::vector<std::u16string> wrap_lines(std::u16string_view text, const platform::Font& font,
                                       int width);

// Draws the text broken into lines as wide as the box, from its top, in the muted colour of
// notes (12 pixels high, 18 apart).
void draw_note(platform::Bitmap& target, std::u16string_view text, platform::Rect box);

} // namespace skingen
