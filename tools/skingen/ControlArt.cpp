/*
 * Draws the skinned control pictures: the scroll-bar grid, the slider thumb and menu entries.
 * DrawScrollBarGrid walks the grid cell by cell, casting the column to Cell and the row to Look.
 * draw_cell clears each cell and then draws a thumb, an arrow, or nothing for a track. Look also
 * indexes the colour tables, so the order of both enums matters.
 */
#include "tools/skingen/ControlArt.h"

#include "platform/gfx/Canvas.h"
#include "tools/skingen/Palette.h"
#include "tools/skingen/Shapes.h"

namespace skingen {
namespace {

using platform::Bitmap;
using platform::Color;
using platform::Rect;

// The enumerator order must match the column order described with kScrollThickness, since the
// column index is cast to Cell.
enum class Cell {
    up,
    down,
    vertical_track,
    vertical_thumb,
    left,
    right,
    horizontal_track,
    horizontal_thumb
};
enum class Look { normal, hover, pressed, disabled };

// Rows 0 to 3 cast straight to Look; rows 4 and above use normal.
Look look_of_row(int row) {
    return row < 4 ? static_cast<Look>(row) : Look::normal;
}

// Both tables are indexed by Look's value and must stay in its order.
Color glyph_color(Look look) {
    constexpr Color colors[] = {palette::kMutedText, palette::kText, palette::kAccent,
                                palette::kDisabled};
    return colors[static_cast<int>(look)];
}

Color thumb_color(Look look) {
    constexpr Color colors[] = {palette::kOutline, palette::kMutedText, palette::kAccent,
                                palette::kSurface};
    return colors[static_cast<int>(look)];
}

// A chevron-like triangle pointing in the arrow's direction, centred in the cell.
void draw_arrow(Bitmap& grid, const Rect& cell, Cell arrow, Color color) {
    const double cx = cell.left + cell.width() / 2.0;
    const double cy = cell.top + cell.height() / 2.0;
    // Example for up: the base runs from cx-3.5 to cx+3.5 at cy+1.75 and the apex is at cy-2.75,
    // so the tip sits one pixel further from the centre than the base.
    const double r = 3.5;
    double corners[6];
    switch (arrow) {
    case Cell::up:
        corners[0] = cx - r, corners[1] = cy + r / 2, corners[2] = cx + r, corners[3] = cy + r / 2;
        corners[4] = cx, corners[5] = cy - r / 2 - 1;
        break;
    case Cell::down:
        corners[0] = cx - r, corners[1] = cy - r / 2, corners[2] = cx + r, corners[3] = cy - r / 2;
        corners[4] = cx, corners[5] = cy + r / 2 + 1;
        break;
    case Cell::left:
        corners[0] = cx + r / 2, corners[1] = cy - r, corners[2] = cx + r / 2, corners[3] = cy + r;
        corners[4] = cx - r / 2 - 1, corners[5] = cy;
        break;
    // Reached only for Cell::right, since draw_cell sends nothing but arrows here.
    default:
        corners[0] = cx - r / 2, corners[1] = cy - r, corners[2] = cx - r / 2, corners[3] = cy + r;
        corners[4] = cx + r / 2 + 1, corners[5] = cy;
        break;
    }
    fill_triangle(grid, corners, color);
}

void draw_cell(Bitmap& grid, const Rect& cell, Cell kind, Look look) {
    // Hover lights the background of arrows and thumbs but not of tracks.
    platform::Canvas(grid).fill(cell, look == Look::hover && kind != Cell::vertical_track &&
                                              kind != Cell::horizontal_track
                                          ? palette::kSurface
                                          : palette::kWindow);
    switch (kind) {
    case Cell::vertical_track:
    case Cell::horizontal_track:
        return;
    case Cell::vertical_thumb:
        // Insets 3 pixels across the bar, giving a thumb 8 pixels wide in a 14-pixel column; the
        // horizontal thumb is inset vertically the same way.
        fill_round_rect(grid, cell.inflated(-3, 0), 4, thumb_color(look));
        return;
    case Cell::horizontal_thumb:
        fill_round_rect(grid, cell.inflated(0, -3), 4, thumb_color(look));
        return;
    default:
        draw_arrow(grid, cell, kind, glyph_color(look));
    }
}

} // namespace

Bitmap DrawScrollBarGrid() {
    constexpr int kColumns = 8;
    // 8 by 9 cells of 14 pixels each, giving 112 by 126 pixels.
    Bitmap grid(kScrollThickness * kColumns, kScrollThickness * kScrollRows);
    for (int row = 0; row < kScrollRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const Rect cell = Rect::from_xywh(column * kScrollThickness, row * kScrollThickness,
                                              kScrollThickness, kScrollThickness);
            draw_cell(grid, cell, static_cast<Cell>(column), look_of_row(row));
        }
    }
    return grid;
}

Bitmap DrawSliderThumb(bool pressed) {
    Bitmap thumb(kSliderThumbSize);
    const Rect body = Rect::from_size(kSliderThumbSize).inflated(-1, -1);
    fill_round_rect(thumb, body, 5, pressed ? palette::kAccent : palette::kText);
    stroke_round_rect(thumb, body, 5, 2, pressed ? palette::kAccentHover : palette::kAccent);
    return thumb;
}

Bitmap DrawMenuEntry(ArtState state) {
    Bitmap entry(kMenuEntrySize);
    platform::Canvas canvas(entry);
    // Every state other than normal and over, disabled included, uses the pressed accent.
    const Color fill = state == ArtState::normal ? palette::kSurface
                       : state == ArtState::over ? palette::kSurfaceHover
                                                 : palette::kAccentDown;
    canvas.fill(entry.bounds(), fill);
    if (state == ArtState::over) {
        canvas.fill({0, 0, 3, entry.height()}, palette::kAccent);
    }
    // A one-pixel line along the bottom separates stacked entries.
    canvas.fill({0, entry.height() - 1, entry.width(), entry.height()}, palette::kTitleBar);
    return entry;
}

} // namespace skingen
