#pragma once

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Font.h"

#include <string_view>

namespace platform {

// Draws one line of text into the rectangle `placed` (target coordinates), touching only pixels
// inside `visible`; the colour is a premultiplied pixel. See Canvas::draw_text.
void draw_text_line(Bitmap& target, const Rect& placed, const Rect& visible,
                    std::u16string_view text, const Font& font, Pixel color, TextFormat format);

// The advance width of the line and the font's cell height.
Size measure_text_line(std::u16string_view text, const Font& font);

} // namespace platform
