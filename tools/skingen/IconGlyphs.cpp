/*
 * Stateless drawing helpers for the function icons. Each paints one shape from triangles, discs
 * and rounded rectangles over what the bitmap already holds, at the position, size and colours the
 * caller passes.
 */
#include "tools/skingen/IconGlyphs.h"

#include "platform/gfx/Canvas.h"
#include "tools/skingen/Palette.h"
#include "tools/skingen/Shapes.h"

#include <cmath>
#include <numbers>

namespace skingen::glyph {

using platform::Bitmap;
using platform::Color;
using platform::Rect;

// Centred on (x, y) with a base of size and a depth of size / 2. For size 12 pointing up, the base
// is at y + 3 and the tip at y - 3.
void Arrow(Bitmap& icon, double x, double y, double size, Direction direction, Color color) {
    const double h = size / 2;
    double c[6];
    switch (direction) {
    case Direction::up:
        c[0] = x - h, c[1] = y + h / 2, c[2] = x + h, c[3] = y + h / 2, c[4] = x, c[5] = y - h / 2;
        break;
    case Direction::down:
        c[0] = x - h, c[1] = y - h / 2, c[2] = x + h, c[3] = y - h / 2, c[4] = x, c[5] = y + h / 2;
        break;
    case Direction::left:
        c[0] = x + h / 2, c[1] = y - h, c[2] = x + h / 2, c[3] = y + h, c[4] = x - h / 2, c[5] = y;
        break;
    case Direction::right:
        c[0] = x - h / 2, c[1] = y - h, c[2] = x - h / 2, c[3] = y + h, c[4] = x + h / 2, c[5] = y;
        break;
    }
    fill_triangle(icon, c, color);
}

void Line(Bitmap& icon, double x0, double y0, double x1, double y1, double t, Color color) {
    const double length = std::hypot(x1 - x0, y1 - y0);
    // Stamps discs of diameter t every half pixel. A length of 10 gives 21 discs; a length of zero
    // still gives one dot.
    const int steps = std::max(1, static_cast<int>(length * 2));
    for (int i = 0; i <= steps; ++i) {
        const double f = static_cast<double>(i) / steps;
        fill_circle(icon, x0 + (x1 - x0) * f, y0 + (y1 - y0) * f, t / 2, color);
    }
}

void Text(Bitmap& icon, std::u16string_view text, const Rect& box, int height, Color color) {
    platform::Canvas(icon).draw_text(text, box, palette::font(height, 700), color,
                                     {platform::TextAlign::center, false});
}

// For a 20-wide box, the body is 8 wide and 8.8 high before truncation. The cone starts 5 in and
// is 22 tall at the right edge.
void Speaker(Bitmap& icon, const Rect& box, Color color) {
    const double cy = box.top + box.height() / 2.0;
    const double w = box.width();
    const double right = box.right;
    fill_round_rect(icon,
                    {box.left, static_cast<int>(cy - w * 0.22),
                     static_cast<int>(box.left + w * 0.4), static_cast<int>(cy + w * 0.22)},
                    2, color);
    const double cone[6] = {box.left + w * 0.25, cy, right, cy - w * 0.55, right, cy + w * 0.55};
    fill_triangle(icon, cone, color);
}

void Mouse(Bitmap& icon, const Rect& box, int lit, Color color, Color accent) {
    const int r = box.width() / 2;
    fill_round_rect(icon, box, r, color);
    const int split = box.top + box.height() * 4 / 10;
    const int cx = box.left + box.width() / 2;
    const Color dark = palette::kWindow;
    platform::Canvas canvas(icon);
    // lit 1 and 2 light the left and right button above the split, which lies at 40% of the
    // height. lit 3 lights the wheel, and any other value lights nothing. The half is cut from a
    // whole accent body so it keeps the rounded corner.
    if (lit == 1 || lit == 2) {
        const Rect half =
            lit == 1 ? Rect{box.left, box.top, cx, split} : Rect{cx, box.top, box.right, split};
        Bitmap lit_body(icon.size());
        fill_round_rect(lit_body, box, r, accent);
        canvas.blend(lit_body, half, half.top_left());
    }
    canvas.fill({box.left, split, box.right, split + 2}, dark);
    canvas.fill({cx - 1, box.top, cx + 1, split}, dark);
    const Rect wheel{cx - 3, box.top + 6, cx + 3, split - 4};
    fill_round_rect(icon, wheel.inflated(1, 1), 3, dark);
    fill_round_rect(icon, wheel, 3, lit == 3 ? accent : color);
}

void Keyboard(Bitmap& icon, const Rect& box, Color color) {
    stroke_round_rect(icon, box, 4, 2, color);
    platform::Canvas canvas(icon);
    // The key pitch is the inner width over six: a 40-wide box gives pitch 5 and keys 3 wide. The
    // bar leaves one pitch free at each end.
    const int key = (box.width() - 8) / 6;
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 6; ++column) {
            const int x = box.left + 4 + column * key;
            const int y = box.top + 5 + row * 6;
            canvas.fill({x + 1, y, x + key - 1, y + 4}, color);
        }
    }
    canvas.fill({box.left + 4 + key, box.bottom - 8, box.right - 4 - key, box.bottom - 5}, color);
}

void Cycle(Bitmap& icon, double x, double y, double radius, Color color) {
    constexpr double kGap = 0.9; // radians left open for the arrow head
    const int steps = 90;
    for (int i = 0; i <= steps; ++i) {
        // The arc runs from 0.45 rad right of the top round to 0.45 rad left of it. The head sits
        // there and points towards +x, the direction the arc runs at the top on a y-down canvas.
        const double a =
            -std::numbers::pi / 2 + kGap / 2 + (2 * std::numbers::pi - kGap) * i / steps;
        fill_circle(icon, x + radius * std::cos(a), y + radius * std::sin(a), 1.8, color);
    }
    const double a = -std::numbers::pi / 2 - kGap / 2;
    const double hx = x + radius * std::cos(a);
    const double hy = y + radius * std::sin(a);
    const double head[6] = {hx + 6, hy, hx - 3, hy - 6, hx - 3, hy + 6};
    fill_triangle(icon, head, color);
}

void KeyCap(Bitmap& icon, const Rect& box, std::u16string_view legend, Color color) {
    fill_round_rect(icon, box, 5, color);
    // Insets of 2 at the top and 5 at the bottom leave a thicker lower lip. A 30-high cap gets a
    // legend 17 high.
    fill_round_rect(icon, {box.left + 3, box.top + 2, box.right - 3, box.bottom - 5}, 4,
                    palette::kSurface);
    Text(icon, legend, {box.left, box.top + 1, box.right, box.bottom - 4}, box.height() / 2 + 2,
         color);
}

} // namespace skingen::glyph
