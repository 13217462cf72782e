/*
 * Draws one key cap into a bitmap. DrawKeyCap takes the look's colours from ColorsOf, fills the
 * cap's outline in the base colour, then lays a face over it, inset one pixel at the sides and top
 * and by a bevel at the bottom, with a one-pixel ring when the look has an edge colour. The legend
 * and the corner mark come last. FillKeyShape builds both plain and L-shaped outlines out of one
 * or two rounded rectangles, and KeyboardArt.cpp also uses it for key masks.
 */
#include "tools/skingen/KeyCapArt.h"

#include "platform/gfx/Canvas.h"
#include "tools/skingen/KeyboardArt.h"
#include "tools/skingen/Palette.h"
#include "tools/skingen/Shapes.h"

#include <algorithm>

namespace skingen {
namespace {

using platform::Bitmap;
using platform::Color;
using platform::Rect;
using platform::rgb;

// LegendFont falls back to this height even when the legend still does not fit at it.
constexpr int kMinLegendHeight = 8;
constexpr Color kBase = rgb(0x14, 0x16, 0x1A);
constexpr Color kAccentBase = rgb(0x17, 0x40, 0x78);
constexpr Color kWarning = rgb(0xD9, 0x5B, 0x4A);

// ColorsOf marks "no ring" by giving edge an alpha of 0, and DrawKeyCap tests exactly that.
struct CapColors {
    Color base;
    Color face;
    Color edge; // a ring round the face, or transparent
    Color legend;
};

// KeyLook::normal breaks out of the switch and gets the plain surface colours from the final
// return.
CapColors ColorsOf(KeyLook look) {
    const Color none = palette::kWindow.with_alpha(0);
    switch (look) {
    case KeyLook::over:
        return {kBase, palette::kSurfaceHover, palette::kAccentHover, palette::kText};
    case KeyLook::down:
        return {kAccentBase, palette::kAccent, none, palette::kText};
    case KeyLook::disabled:
        return {kBase, palette::kSurfaceDown, none, palette::kDisabled};
    case KeyLook::function:
        return {kBase, palette::kSurface, palette::kAccent, palette::kText};
    case KeyLook::normal:
        break;
    }
    return {kBase, palette::kSurface, none, palette::kText};
}

// One seventh of the shorter side, kept within 3 … 10. For example, a cap 29 pixels tall gives 29
// / 7 = 4. Because the result is at least 3, the radius - 2 used for a ringed face stays positive.
int Radius(const Rect& rect) {
    return std::clamp(std::min(rect.width(), rect.height()) / 7, 3, 10);
}

// Tries heights from legend_height down to kMinLegendHeight + 1, all at weight 600, and returns
// the first whose measured width fits room. If legend_height is 8 or less, the loop never runs.
platform::Font LegendFont(const KeyCap& cap, int room) {
    for (int height = cap.legend_height; height > kMinLegendHeight; --height) {
        const platform::Font font = palette::font(height, 600);
        if (platform::measure_text(cap.legend, font).width <= room) {
            return font;
        }
    }
    return palette::font(kMinLegendHeight, 600);
}

// The face's middle: the upper part of an L-shaped cap.
Rect LegendRect(const Rect& face, int notch) {
    // A plain cap centres its legend in the whole face. A notched cap centres it in the top half,
    // which is the only part that spans the full width.
    if (notch == 0) {
        return face;
    }
    return {face.left, face.top, face.right, face.top + face.height() / 2};
}

// A small mark in the face's top-right corner: a dot for a key with a function, a crossed
// circle for a disabled key.
void DrawMark(Bitmap& target, const Rect& face, KeyLook look) {
    // The mark's radius is a twelfth of the face's shorter side, at least 2.5. Its centre sits r +
    // 3 pixels in from the top and right edges.
    const double r = std::max(2.5, std::min(face.width(), face.height()) / 12.0);
    const double x = face.right - r - 3;
    const double y = face.top + r + 3;
    if (look == KeyLook::function) {
        fill_circle(target, x, y, r, palette::kAccentHover);
    } else if (look == KeyLook::disabled) {
        stroke_circle(target, x, y, r + 0.5, 1.2, kWarning);
        // The thin triangle forms a slash through the circle, from its lower left to its upper
        // right.
        const double d = (r - 0.5) * 0.7;
        const double corners[6] = {x - d - 0.6, y + d - 0.6, x + d - 0.6,
                                   y - d - 0.6, x + d + 0.6, y - d + 0.6};
        fill_triangle(target, corners, kWarning);
    }
}

} // namespace

// For a notched cap, the upper rectangle runs down to middle + radius and the lower one starts at
// middle - radius, moved right by notch. The 2 × radius overlap covers the rounded corners where
// the two pieces meet.
void FillKeyShape(Bitmap& target, const Rect& rect, int notch, int radius, Color color) {
    if (notch == 0) {
        fill_round_rect(target, rect, radius, color);
        return;
    }
    const int middle = rect.top + rect.height() / 2;
    fill_round_rect(target, {rect.left, rect.top, rect.right, middle + radius}, radius, color);
    fill_round_rect(target, {rect.left + notch, middle - radius, rect.right, rect.bottom}, radius,
                    color);
}

void DrawKeyCap(Bitmap& target, const KeyCap& cap, KeyLook look) {
    const CapColors colors = ColorsOf(look);
    const int radius = Radius(cap.rect);
    // This strip of base colour stays visible below the face: a twelfth of the cap's height, at
    // least 2 pixels (a 30-pixel cap gives 2).
    const int bevel = std::max(2, cap.rect.height() / 12);
    FillKeyShape(target, cap.rect, cap.notch, radius, colors.base);
    const Rect face{cap.rect.left + 1, cap.rect.top + 1, cap.rect.right - 1,
                    cap.rect.bottom - bevel};
    // The face is filled in the edge colour, then again one pixel smaller in the face colour,
    // which leaves a one-pixel ring. Each inset lowers the radius by one so the corners stay
    // concentric.
    if (colors.edge.a != 0) {
        FillKeyShape(target, face, cap.notch, radius - 1, colors.edge);
        FillKeyShape(target, face.inflated(-1, -1), cap.notch, radius - 2, colors.face);
    } else {
        FillKeyShape(target, face, cap.notch, radius - 1, colors.face);
    }
    // The legend box loses 3 pixels on each side, and its width is the room LegendFont must fit
    // the text into.
    const Rect legend = LegendRect(face, cap.notch).inflated(-3, 0);
    platform::Canvas(target).draw_text(cap.legend, legend, LegendFont(cap, legend.width()),
                                       colors.legend, {platform::TextAlign::center, false});
    // The mark is drawn after the legend, so it lies on top of it.
    DrawMark(target, face, look);
}

} // namespace skingen
