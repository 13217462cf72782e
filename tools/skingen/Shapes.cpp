/*
 * Draws anti-aliased shapes by handing paint_coverage a point-in-shape test and a pixel box.
 * paint_coverage samples each pixel of the box on a 4 x 4 grid, scales the colour's alpha by the
 * share of samples that fall inside, and blends the result over what the bitmap already holds.
 * Each public function only builds the test and a box that encloses the shape, so shapes drawn
 * later sit on top of earlier ones.
 */
#include "tools/skingen/Shapes.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace skingen {
namespace {

using platform::Bitmap;
using platform::Color;
using platform::Rect;

// Samples per pixel side, so coverage has kSamples squared levels, 16 here.
constexpr int kSamples = 4;

// Whether a point (in pixel units) lies inside the shape.
using Inside = std::function<bool(double x, double y)>;

void paint_coverage(Bitmap& target, const Rect& bounds, const Inside& inside, Color color) {
    // Clipping the box to the bitmap keeps every sampled pixel inside it, so a box may stick out
    // of the picture.
    const Rect area = bounds.intersected(target.bounds());
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            int hits = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    // The sample offsets are 0.125, 0.375, 0.625 and 0.875 of a pixel, the centres
                    // of a 4 x 4 grid, so pixel x covers the span from x to x + 1.
                    hits += inside(x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples) ? 1 : 0;
                }
            }
            // A pixel with no sample inside is left untouched rather than blended at zero alpha.
            if (hits == 0) {
                continue;
            }
            // Alpha scales with coverage: a colour of alpha 255 with 8 of 16 samples inside gets
            // 255 * 8 / 16 = 127, because the integer division rounds down.
            const auto alpha = static_cast<uint8_t>(color.a * hits / (kSamples * kSamples));
            const platform::Pixel pixel = platform::to_pixel(color.with_alpha(alpha));
            target.set_pixel(x, y, platform::blend_over(target.pixel(x, y), pixel));
        }
    }
}

bool in_round_rect(double x, double y, double left, double top, double right, double bottom,
                   double radius) {
    // The border counts as inside, so a sample exactly on an edge hits.
    if (x < left || x > right || y < top || y > bottom) {
        return false;
    }
    // This is the nearest point of the rectangle shrunk by the radius. Inside that core the
    // distance is zero, and only near a corner can a point lie farther away than the radius. For
    // {16, 9, 44, 29} with radius 4, the sample (16.125, 9.125) clamps to (20, 13); its squared
    // distance of 30.03 exceeds 16, so it misses.
    const double cx = std::clamp(x, left + radius, right - radius);
    const double cy = std::clamp(y, top + radius, bottom - radius);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
}

} // namespace

void fill_round_rect(Bitmap& target, const Rect& rect, int radius, Color color) {
    paint_coverage(
        target, rect,
        [&](double x, double y) {
            return in_round_rect(x, y, rect.left, rect.top, rect.right, rect.bottom, radius);
        },
        color);
}

void stroke_round_rect(Bitmap& target, const Rect& rect, int radius, int thickness, Color color) {
    // The hole is the rectangle inset by the thickness, with a radius smaller by the same amount
    // and never below zero, so the ring keeps an even width around the corners. For example,
    // radius 8 and thickness 2 give an inner radius of 6.
    const int inner_radius = std::max(0, radius - thickness);
    paint_coverage(
        target, rect,
        [&](double x, double y) {
            return in_round_rect(x, y, rect.left, rect.top, rect.right, rect.bottom, radius) &&
                   !in_round_rect(x, y, rect.left + thickness, rect.top + thickness,
                                  rect.right - thickness, rect.bottom - thickness, inner_radius);
        },
        color);
}

void fill_circle(Bitmap& target, double cx, double cy, double radius, Color color) {
    // The int casts truncate, so the box is widened by one pixel on the low side and two on the
    // high side to enclose the disc with its fractional edges.
    const Rect bounds{static_cast<int>(cx - radius) - 1, static_cast<int>(cy - radius) - 1,
                      static_cast<int>(cx + radius) + 2, static_cast<int>(cy + radius) + 2};
    paint_coverage(
        target, bounds, [&](double x, double y) { return std::hypot(x - cx, y - cy) <= radius; },
        color);
}

void stroke_circle(Bitmap& target, double cx, double cy, double radius, double thickness,
                   Color color) {
    const Rect bounds{static_cast<int>(cx - radius) - 1, static_cast<int>(cy - radius) - 1,
                      static_cast<int>(cx + radius) + 2, static_cast<int>(cy + radius) + 2};
    paint_coverage(
        target, bounds,
        [&](double x, double y) {
            const double distance = std::hypot(x - cx, y - cy);
            // Only the band from radius - thickness out to radius counts, so the ring lies within
            // the given radius.
            return distance <= radius && distance >= radius - thickness;
        },
        color);
}

void fill_triangle(Bitmap& target, const double (&c)[6], Color color) {
    // This is the cross product of the edge from corner a to corner b with the vector to the
    // point. Its sign tells which side of that edge the point is on.
    auto side = [&](double x, double y, int a, int b) {
        return (c[b] - c[a]) * (y - c[a + 1]) - (c[b + 1] - c[a + 1]) * (x - c[a]);
    };
    const Rect bounds{static_cast<int>(std::min({c[0], c[2], c[4]})),
                      static_cast<int>(std::min({c[1], c[3], c[5]})),
                      static_cast<int>(std::max({c[0], c[2], c[4]})) + 1,
                      static_cast<int>(std::max({c[1], c[3], c[5]})) + 1};
    paint_coverage(
        target, bounds,
        [&](double x, double y) {
            const double d1 = side(x, y, 0, 2);
            const double d2 = side(x, y, 2, 4);
            const double d3 = side(x, y, 4, 0);
            // A point is inside when all three signs agree, whichever way the corners wind. A
            // zero, for a point on an edge, counts with either sign.
            return (d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0);
        },
        color);
}

} // namespace skingen
