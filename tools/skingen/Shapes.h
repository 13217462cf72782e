#pragma once

#include "platform/gfx/Bitmap.h"

// Anti-aliased shapes drawn over a bitmap, for the generated pictures. Edges are smoothed by
// 4 x 4 supersampling of each pixel.
namespace skingen {

void fill_round_rect(platform::Bitmap& target, const platform::Rect& rect, int radius,
                     platform::Color color);
// A rounded outline of the thickness along the inside of the rectangle.
void stroke_round_rect(platform::Bitmap& target, const platform::Rect& rect, int radius,
                       int thickness, platform::Color color);
void fill_circle(platform::Bitmap& target, double cx, double cy, double radius,
                 platform::Color color);
void stroke_circle(platform::Bitmap& target, double cx, double cy, double radius, double thickness,
                   platform::Color color);

// A triangle given by its three corners (pixel units, x then y).
void fill_triangle(platform::Bitmap& target, const double (&corners)[6], platform::Color color);

} // namespace skingen
