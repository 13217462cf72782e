/*
 * Draws the tray program's generated pictures, each into a new bitmap that it returns. The icon is
 * an accent rounded square with a grid of text-coloured keys. The notice card is a bitmap of the
 * notice size in the window colour, with a border and an accent strip. The disc is a 2-pixel
 * text-coloured ring around a white fill. The card and the disc take their sizes from the shared
 * notice layout, so whatever draws over them uses the same rectangles.
 */
#include "tools/skingen/TrayArt.h"

#include "platform/gfx/Canvas.h"
#include "tools/skingen/Palette.h"
#include "tools/skingen/Shapes.h"
#include "ui/skin/NoticeLayout.h"

namespace skingen {
namespace {

// Three rows of keys, the last with a space bar, inside the given area.
void DrawKeys(platform::Bitmap& target, const platform::Rect& area) {
    const int rows = 3;
    const int columns = 5;
    const double key_w = area.width() / static_cast<double>(columns);
    const double key_h = area.height() / static_cast<double>(rows);
    // The gap between keys is a fifth of a key's width, at least 1 pixel. It is cut from the right
    // and bottom of each key and is also the corner radius. For example, a 60-wide area gives
    // key_w 12 and gap 2.
    const int gap = std::max(1, static_cast<int>(key_w / 5));
    for (int row = 0; row < rows; ++row) {
        // Each edge is computed afresh from the row or column index in doubles and then truncated,
        // so rounding does not build up across keys.
        const int top = area.top + static_cast<int>(row * key_h);
        const int bottom = area.top + static_cast<int>((row + 1) * key_h) - gap;
        // The last row is one space bar from one key width in to four key widths in, so its first
        // and last columns stay empty.
        if (row == rows - 1) {
            const int left = area.left + static_cast<int>(key_w);
            const int right = area.left + static_cast<int>(4 * key_w) - gap;
            fill_round_rect(target, {left, top, right, bottom}, gap, palette::kText);
            continue;
        }
        for (int column = 0; column < columns; ++column) {
            const int left = area.left + static_cast<int>(column * key_w);
            const int right = area.left + static_cast<int>((column + 1) * key_w) - gap;
            fill_round_rect(target, {left, top, right, bottom}, gap, palette::kText);
        }
    }
}

} // namespace

platform::Bitmap DrawTrayIcon(int size) {
    platform::Bitmap icon(size, size);
    fill_round_rect(icon, {0, 0, size, size}, size / 5, palette::kAccent);
    // The key area starts a sixth of the size in from the left and three tenths down. Its right
    // and bottom edges are pushed out by size/25 and size/10. For size 32 this gives {5, 9, 28,
    // 26}.
    const int margin = size / 6;
    const int top = size * 3 / 10;
    DrawKeys(icon, {margin, top, size - margin + size / 25, size - top + size / 10});
    return icon;
}

platform::Bitmap DrawNoticeCard() {
    using namespace notice_layout;
    platform::Bitmap card(kNoticeSize, palette::kWindow);
    platform::Canvas canvas(card);
    canvas.frame(card.bounds(), palette::kBorder);
    // The accent strip covers x 1 to 5 and all rows inside the 1-pixel frame.
    canvas.fill({1, 1, 5, kNoticeSize.height - 1}, palette::kAccent);
    return card;
}

platform::Bitmap DrawSwatch() {
    using notice_layout::kSwatch;
    platform::Bitmap swatch(kSwatch.width(), kSwatch.height());
    // The centre and the radius are both half the width. The white circle is 2 pixels smaller than
    // the first one, which leaves a text-coloured ring at the edge.
    const double radius = kSwatch.width() / 2.0;
    fill_circle(swatch, radius, radius, radius, palette::kText);
    fill_circle(swatch, radius, radius, radius - 2, platform::rgb(0xFF, 0xFF, 0xFF));
    return swatch;
}

} // namespace skingen
