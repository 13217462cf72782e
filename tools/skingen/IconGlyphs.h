#pragma once

#include "platform/gfx/Bitmap.h"

#include <string_view>

// The small drawings the function pictures are made of, in the picture's pixels. Each takes
// the box it fills or the point it sits at and the colour to draw in.
namespace skingen::glyph {

enum class Direction { up, down, left, right };

// A filled arrow head pointing in the direction, centred at (x, y), size pixels across.
void Arrow(platform::Bitmap& icon, double x, double y, double size, Direction direction,
           platform::Color color);
// A line of thickness t from one point to another, with round ends.
void Line(platform::Bitmap& icon, double x0, double y0, double x1, double y1, double t,
          platform::Color color);
// Text centred in the box, bold.
void Text(platform::Bitmap& icon, std::u16string_view text, const platform::Rect& box, int height,
          platform::Color color);
// A loudspeaker whose cone opens to the right, in the box.
void Speaker(platform::Bitmap& icon, const platform::Rect& box, platform::Color color);
// A mouse seen from above: the lit part (0 none, 1 left button, 2 right button, 3 wheel) in
// the accent colour.
void Mouse(platform::Bitmap& icon, const platform::Rect& box, int lit, platform::Color color,
           platform::Color accent);
// A keyboard seen from above: a frame with rows of keys.
void Keyboard(platform::Bitmap& icon, const platform::Rect& box, platform::Color color);
// Most of a ring round (x, y) ending in an arrow head: something that goes round.
void Cycle(platform::Bitmap& icon, double x, double y, double radius, platform::Color color);
// A key cap with its legend.
void KeyCap(platform::Bitmap& icon, const platform::Rect& box, std::u16string_view legend,
            platform::Color color);

} // namespace skingen::glyph
