/*
 * Paints six program icons, each a rounded coloured tile with a white glyph, and saves them as PNG
 * files. Every maker starts from Tile and then paints at fixed pixel coordinates around 28, 28,
 * which do not scale with kFunctionIconSize.
 */
#include "tools/skingen/ProgramIcons.h"

#include "platform/base/Path.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/PictureLoading.h"
#include "tools/skingen/FunctionIcons.h"
#include "tools/skingen/IconGlyphs.h"
#include "tools/skingen/Palette.h"
#include "tools/skingen/Shapes.h"

#include <algorithm>
#include <cmath>

namespace skingen {
namespace {

using platform::Bitmap;
using platform::rgb;

constexpr platform::Color kWhite = rgb(0xFF, 0xFF, 0xFF);

Bitmap Tile(platform::Color color) {
    Bitmap icon(kFunctionIconSize);
    // The tile is inset 3 pixels on each side with a radius of 11, and the margin is left
    // unpainted.
    fill_round_rect(icon, icon.bounds().inflated(-3, -3), 11, color);
    return icon;
}

Bitmap Terminal() {
    Bitmap icon = Tile(rgb(0x2B, 0x2F, 0x36));
    // Two green three-pixel strokes meet at 24,28 to form a chevron, followed by a 13 by 3 white
    // bar to its right.
    glyph::Line(icon, 15, 20, 24, 28, 3, rgb(0x5F, 0xD3, 0x8A));
    glyph::Line(icon, 24, 28, 15, 36, 3, rgb(0x5F, 0xD3, 0x8A));
    platform::Canvas(icon).fill({28, 35, 41, 38}, kWhite);
    return icon;
}

Bitmap Browser() {
    Bitmap icon = Tile(rgb(0x1F, 0x6F, 0xC8));
    stroke_circle(icon, 28, 28, 16, 2.5, kWhite);
    platform::Canvas canvas(icon);
    canvas.fill({13, 27, 43, 29}, kWhite);
    // For each row from 13 to 43, a dot goes on each side at 28 ± w·sqrt(1 - t²). With w = 6.5 the
    // dots trace a curved meridian, 6.5 out at y 28 and 0 at the ends; with w = 0 both dots land
    // on x 28. max keeps the root's argument from going negative.
    for (double w : {6.5, 0.0}) {
        for (int y = 13; y <= 43; ++y) {
            const double t = (y - 28) / 15.0;
            const double dx = w * std::sqrt(std::max(0.0, 1 - t * t));
            fill_circle(icon, 28 - dx, y, 1.1, kWhite);
            fill_circle(icon, 28 + dx, y, 1.1, kWhite);
        }
    }
    return icon;
}

Bitmap Game() {
    Bitmap icon = Tile(rgb(0x7A, 0x3F, 0xC4));
    fill_round_rect(icon, {10, 19, 46, 39}, 10, kWhite);
    platform::Canvas canvas(icon);
    // The cross is cut out of the pad in the tile colour: a 10 by 2 bar and a 2 by 10 bar crossing
    // around 21, 29.
    canvas.fill({16, 28, 26, 30}, rgb(0x7A, 0x3F, 0xC4));
    canvas.fill({20, 24, 22, 34}, rgb(0x7A, 0x3F, 0xC4));
    fill_circle(icon, 35, 26, 2.2, rgb(0xE0, 0x5A, 0x4A));
    fill_circle(icon, 39, 31, 2.2, rgb(0x2F, 0x7D, 0xE1));
    return icon;
}

Bitmap Music() {
    Bitmap icon = Tile(rgb(0xD9, 0x4B, 0x6A));
    fill_circle(icon, 21, 38, 5, kWhite);
    fill_circle(icon, 37, 34, 5, kWhite);
    glyph::Line(icon, 25, 38, 25, 16, 2.5, kWhite);
    glyph::Line(icon, 41, 34, 41, 12, 2.5, kWhite);
    // A 4-wide beam joins the stem tops, from 25,16 to 41,12.
    glyph::Line(icon, 25, 16, 41, 12, 4, kWhite);
    return icon;
}

Bitmap Chat() {
    Bitmap icon = Tile(rgb(0x2E, 0xA0, 0x6B));
    fill_round_rect(icon, {11, 13, 45, 37}, 8, kWhite);
    const double tail[6] = {17, 34, 27, 34, 15, 44};
    fill_triangle(icon, tail, kWhite);
    for (int x : {20, 28, 36}) {
        // The dots use the tile colour, so they read as holes in the bubble.
        fill_circle(icon, x, 25, 2.2, rgb(0x2E, 0xA0, 0x6B));
    }
    return icon;
}

Bitmap Files() {
    Bitmap icon = Tile(rgb(0xE0, 0x9A, 0x2B));
    fill_round_rect(icon, {11, 15, 27, 23}, 2, kWhite);
    // The body starts at y 19, above the tab's bottom at 23, so the tab and body join.
    fill_round_rect(icon, {11, 19, 45, 41}, 3, kWhite);
    return icon;
}

} // namespace

bool WriteProgramIcons(std::u16string_view folder) {
    // All six icons are drawn while the array is built, before the folder is created, and the
    // saves are still tried after a failed folder creation.
    const std::pair<std::u16string_view, Bitmap> icons[] = {
        {u"program_terminal.png", Terminal()}, {u"program_browser.png", Browser()},
        {u"program_game.png", Game()},         {u"program_music.png", Music()},
        {u"program_chat.png", Chat()},         {u"program_files.png", Files()},
    };
    bool ok = platform::path::create_folders(folder);
    for (const auto& [name, icon] : icons) {
        ok = platform::save_png(icon, platform::path::join(folder, name)) && ok;
    }
    return ok;
}

} // namespace skingen
