/*
 * Converts between bitmaps and rows of letters, using one letter-to-colour table for both
 * directions.
 */
#include "PixelArt.h"

#include <utility>

namespace fixtures {

namespace {

using platform::Color;

const std::pair<char, Color> kLetters[] = {
    {'.', platform::rgb(255, 255, 255)}, {'K', platform::rgb(0, 0, 0)},
    {'R', platform::rgb(255, 0, 0)},     {'G', platform::rgb(0, 255, 0)},
    {'B', platform::rgb(0, 0, 255)},     {'T', Color{0, 0, 0, 0}},
};

} // namespace

platform::Bitmap from_art(const std::vector<std::string>& rows) {
    // Width comes from the first row, so rows must be non-empty and each at least that long; a
    // letter not in the table sets no pixel.
    platform::Bitmap bitmap(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()));
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x) {
            for (const auto& [letter, colour] : kLetters) {
                if (rows[y][x] == letter) {
                    bitmap.set_pixel(x, y, platform::to_pixel(colour));
                }
            }
        }
    }
    return bitmap;
}

std::vector<std::string> to_art(const platform::Bitmap& bitmap) {
    std::vector<std::string> rows;
    for (int y = 0; y < bitmap.height(); ++y) {
        std::string row;
        for (int x = 0; x < bitmap.width(); ++x) {
            char letter = '?';
            for (const auto& [l, colour] : kLetters) {
                // Colours are compared exactly, alpha included; if several entries matched, the
                // last would win.
                if (bitmap.color_at(x, y) == colour) {
                    letter = l;
                }
            }
            row += letter;
        }
        rows.push_back(row);
    }
    return rows;
}

} // namespace fixtures
