/*
 * Draws the function icons. DrawFunctionIcon looks the code up in a table of inclusive code ranges
 * and calls that range's drawing, falling back to a dashed empty frame. Every icon starts from
 * Blank and is drawn at fixed pixel coordinates with the Shapes fills and strokes and the glyph
 * helpers, in kInk, kAccent and kRed. DrawSingleKeyIcon and DrawMacroIcon draw fixed pictures
 * outside the table.
 */
#include "tools/skingen/FunctionIcons.h"

#include "platform/base/Format.h"
#include "platform/gfx/Canvas.h"
#include "tools/skingen/IconGlyphs.h"
#include "tools/skingen/Palette.h"
#include "tools/skingen/Shapes.h"

#include <array>
#include <cmath>

namespace skingen {
namespace {

using glyph::Direction;
using platform::Bitmap;
using platform::Rect;

constexpr platform::Color kInk = palette::kText;
constexpr platform::Color kAccent = palette::kAccentHover;
constexpr platform::Color kRed = platform::rgb(0xE0, 0x5A, 0x4A);

Bitmap Blank() {
    return Bitmap(kFunctionIconSize);
}

std::u16string Digit(int n) {
    return platform::format(u"%d", n);
}

// Three short arcs spreading from (x, y) to the upper right: the setting goes out to the
// other devices too.
void Waves(Bitmap& icon, double x, double y) {
    // Radii 4, 8 and 12, with 13 dots per arc at angles from -1.45 to -0.15 radians; since y grows
    // downward, the negative sines put every arc above and to the right of (x, y).
    for (int i = 1; i <= 3; ++i) {
        const double r = 4.0 * i;
        for (int step = 0; step <= 12; ++step) {
            const double a = -1.45 + 1.3 * step / 12;
            fill_circle(icon, x + r * std::cos(a), y + r * std::sin(a), 1.1, kAccent);
        }
    }
}

Bitmap ModeIcon(int32_t code) {
    Bitmap icon = Blank();
    const int n = code - 0x100;
    // Modes 1 to 3 (n 1 to 3), and the same for every device of the family (n 7 to 9).
    const bool family = n >= 7;
    // Family icons shift the box left and down to leave room for the waves, and show n minus 6.
    // Example: 0x108 gives n 8, so the digit 2 is drawn in ink in the smaller box, with waves from
    // (44, 12).
    const Rect box = family ? Rect{5, 13, 41, 49} : Rect{8, 8, 48, 48};
    stroke_round_rect(icon, box, 8, 2, kInk);
    glyph::Text(icon, Digit(family ? n - 6 : n), box, 26, family ? kInk : kAccent);
    if (family) {
        Waves(icon, 44, 12);
    }
    return icon;
}

Bitmap StepIcon(Direction direction) {
    Bitmap icon = Blank();
    // An M in a rounded box, with a vertical line to its right that ends in an arrowhead at the
    // top or the bottom, by direction.
    stroke_round_rect(icon, {4, 12, 36, 44}, 7, 2, kInk);
    glyph::Text(icon, u"M", {4, 12, 36, 44}, 20, kInk);
    glyph::Line(icon, 46, 14, 46, 42, 3, kAccent);
    glyph::Arrow(icon, 46, direction == Direction::up ? 14 : 42, 14, direction, kAccent);
    return icon;
}

Bitmap CycleIcon() {
    Bitmap icon = Blank();
    glyph::Cycle(icon, 28, 28, 19, kAccent);
    glyph::Text(icon, u"M", {14, 14, 42, 42}, 20, kInk);
    return icon;
}

Bitmap EmptyIcon() {
    Bitmap icon = Blank();
    platform::Canvas canvas(icon);
    // i runs 10, 16, ..., 40, giving six 3-pixel dashes on each side of the square from 10 to 46.
    for (int i = 10; i < 46; i += 6) {
        canvas.fill({i, 10, i + 3, 12}, palette::kOutline);
        canvas.fill({i, 44, i + 3, 46}, palette::kOutline);
        canvas.fill({10, i, 12, i + 3}, palette::kOutline);
        canvas.fill({44, i, 46, i + 3}, palette::kOutline);
    }
    return icon;
}

Bitmap InstantIcon(int n, bool keyboard, bool mouse) {
    Bitmap icon = Blank();
    // Three layouts: keyboard beside mouse with the digit above, keyboard alone under a digit, or,
    // for any other combination, a mouse beside a larger digit.
    if (keyboard && mouse) {
        glyph::Keyboard(icon, {3, 30, 39, 50}, kInk);
        glyph::Mouse(icon, {42, 27, 54, 50}, 0, kInk, kAccent);
        glyph::Text(icon, Digit(n), {3, 2, 53, 28}, 24, kAccent);
    } else if (keyboard) {
        glyph::Keyboard(icon, {5, 30, 51, 50}, kInk);
        glyph::Text(icon, Digit(n), {5, 2, 51, 28}, 24, kAccent);
    } else {
        glyph::Mouse(icon, {7, 10, 27, 46}, 0, kInk, kAccent);
        glyph::Text(icon, Digit(n), {28, 8, 54, 48}, 30, kAccent);
    }
    return icon;
}

Bitmap DpiIcon(int level) {
    Bitmap icon = Blank();
    glyph::Text(icon, u"DPI", {0, 4, 56, 22}, 15, kInk);
    // Seven bars 6 pixels apart, standing on y 50 and 6 to 24 pixels tall. The first level bars
    // are accent and the rest outline. Example: code 0x193 gives level 3, lighting bars 0 to 2.
    for (int bar = 0; bar < 7; ++bar) {
        const int left = 6 + bar * 6;
        const int height = 6 + bar * 3;
        fill_round_rect(icon, {left, 50 - height, left + 4, 50}, 1,
                        bar < level ? kAccent : palette::kOutline);
    }
    return icon;
}

Bitmap SniperIcon() {
    Bitmap icon = Blank();
    stroke_circle(icon, 28, 28, 18, 2.5, kInk);
    // Four crosshair ticks on the axes, each crossing the ring.
    for (const auto& [x0, y0, x1, y1] : {std::array{28, 4, 28, 18}, std::array{28, 38, 28, 52},
                                         std::array{4, 28, 18, 28}, std::array{38, 28, 52, 28}}) {
        glyph::Line(icon, x0, y0, x1, y1, 2.5, kInk);
    }
    fill_circle(icon, 28, 28, 4, kRed);
    return icon;
}

Bitmap LaunchIcon() {
    Bitmap icon = Blank();
    stroke_round_rect(icon, {5, 14, 41, 48}, 5, 2, kInk);
    platform::Canvas(icon).fill({6, 15, 40, 21}, kInk);
    glyph::Line(icon, 22, 38, 44, 16, 3.5, kAccent);
    // The arrowhead triangle at the upper-right end of the diagonal line.
    const double head[6] = {51, 9, 35, 13, 47, 25};
    fill_triangle(icon, head, kAccent);
    return icon;
}

Bitmap MouseIcon(int32_t code) {
    Bitmap icon = Blank();
    // n is the offset from 0x1A0; n 7 and 8 draw a ring with a left or right arrow and return
    // early.
    const int n = code - 0x1A0;
    if (n == 7 || n == 8) {
        // Back and forward: an arrow in a ring, as the side buttons do in a browser.
        const Direction direction = n == 7 ? Direction::left : Direction::right;
        stroke_circle(icon, 28, 28, 22, 2.5, kInk);
        const double tip = n == 7 ? 15 : 41;
        glyph::Line(icon, n == 7 ? 40 : 16, 28, tip, 28, 4, kAccent);
        glyph::Arrow(icon, tip, 28, 20, direction, kAccent);
        return icon;
    }
    // Example: n 2 gives 2, n 4 to 6 give 3, and any other n gives 1. For n 3, 5 and 6 the mouse
    // moves left to make room for the "2×" text or the vertical arrow.
    const int lit = n == 2 ? 2 : (n == 4 || n == 5 || n == 6) ? 3 : 1;
    const bool beside = n == 3 || n == 5 || n == 6;
    glyph::Mouse(icon, beside ? Rect{6, 6, 30, 50} : Rect{16, 6, 40, 50}, lit, kInk, kAccent);
    if (n == 3) {
        glyph::Text(icon, u"2×", {30, 12, 56, 44}, 18, kAccent);
    } else if (n == 5 || n == 6) {
        const Direction direction = n == 5 ? Direction::up : Direction::down;
        glyph::Line(icon, 44, 14, 44, 42, 3, kAccent);
        glyph::Arrow(icon, 44, n == 5 ? 14 : 42, 14, direction, kAccent);
    }
    return icon;
}

// A vertical bar from y 16 to 40, width pixels wide, starting at left.
void Bar(Bitmap& icon, int left, int width = 5) {
    fill_round_rect(icon, {left, 16, left + width, 40}, 1, kInk);
}

Bitmap MediaTransportIcon(int32_t code) {
    Bitmap icon = Blank();
    // Through the table, the default case is reached only by 0x1C4.
    switch (code) {
    case 0x1C1:
        glyph::Arrow(icon, 20, 28, 26, Direction::right, kInk);
        Bar(icon, 34);
        Bar(icon, 43);
        break;
    case 0x1C2:
        fill_round_rect(icon, {16, 16, 40, 40}, 3, kInk);
        break;
    case 0x1C3:
        Bar(icon, 9, 4);
        glyph::Arrow(icon, 25, 28, 24, Direction::left, kInk);
        glyph::Arrow(icon, 40, 28, 24, Direction::left, kInk);
        break;
    default:
        glyph::Arrow(icon, 16, 28, 24, Direction::right, kInk);
        glyph::Arrow(icon, 31, 28, 24, Direction::right, kInk);
        Bar(icon, 43, 4);
        break;
    }
    return icon;
}

Bitmap VolumeIcon(int32_t code) {
    Bitmap icon = Blank();
    glyph::Speaker(icon, {4, 18, 28, 38}, kInk);
    // 0x1C7 draws a red cross beside the speaker. Other codes draw a horizontal accent line, and
    // 0x1C5 adds a vertical one to make a plus.
    if (code == 0x1C7) {
        glyph::Line(icon, 36, 20, 50, 36, 3.5, kRed);
        glyph::Line(icon, 50, 20, 36, 36, 3.5, kRed);
        return icon;
    }
    glyph::Line(icon, 35, 28, 51, 28, 4, kAccent);
    if (code == 0x1C5) {
        glyph::Line(icon, 43, 20, 43, 36, 4, kAccent);
    }
    return icon;
}

} // namespace

Bitmap DrawFunctionIcon(int32_t code) {
    // The drawing of each block of codes; a code no block holds gets an empty frame.
    struct Block {
        int32_t first;
        int32_t last;
        Bitmap (*draw)(int32_t code);
    };
    // Searched in order, and the first range holding the code wins; the captureless lambdas
    // convert to the draw pointer. Example: 0x195 falls in 0x191 to 0x197 and gives DpiIcon(5);
    // 0x100 and 0x1B0 fall in no range.
    static constexpr Block kBlocks[] = {
        {0x101, 0x103, ModeIcon},
        {0x104, 0x104, [](int32_t) { return StepIcon(Direction::up); }},
        {0x105, 0x105, [](int32_t) { return StepIcon(Direction::down); }},
        {0x106, 0x106, [](int32_t) { return CycleIcon(); }},
        {0x107, 0x109, ModeIcon},
        {0x121, 0x123, [](int32_t c) { return InstantIcon(c - 0x120, false, true); }},
        {0x141, 0x143, [](int32_t c) { return InstantIcon(c - 0x140, true, false); }},
        {0x161, 0x163, [](int32_t c) { return InstantIcon(c - 0x160, true, true); }},
        {0x180, 0x180, [](int32_t) { return LaunchIcon(); }},
        {0x190, 0x190, [](int32_t) { return SniperIcon(); }},
        {0x191, 0x197, [](int32_t c) { return DpiIcon(c - 0x190); }},
        {0x1A1, 0x1A8, MouseIcon},
        {0x1C1, 0x1C4, MediaTransportIcon},
        {0x1C5, 0x1C7, VolumeIcon},
    };
    for (const Block& block : kBlocks) {
        if (code >= block.first && code <= block.last) {
            return block.draw(code);
        }
    }
    return EmptyIcon();
}

Bitmap DrawSingleKeyIcon() {
    Bitmap icon = Blank();
    glyph::KeyCap(icon, {4, 16, 30, 44}, u"A", kInk);
    // The B cap is drawn second, so it overlaps the A cap.
    glyph::KeyCap(icon, {26, 8, 52, 36}, u"B", kAccent);
    return icon;
}

Bitmap DrawMacroIcon() {
    Bitmap icon = Blank();
    // Three rows 10 pixels apart, each a dot and a line with the middle line shorter, then a red
    // dot at the upper right.
    for (int row = 0; row < 3; ++row) {
        const int y = 18 + row * 10;
        fill_circle(icon, 10, y, 2.5, kAccent);
        glyph::Line(icon, 17, y, row == 1 ? 32 : 38, y, 3, kInk);
    }
    fill_circle(icon, 45, 14, 6, kRed);
    return icon;
}

} // namespace skingen
