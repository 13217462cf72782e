/*
 * Paints four emblem pictures at kProfilePictureSize and saves them as PNG files. Each Draw
 * function first lays a vertical blend with FillGround, which covers every row, so it must come
 * before the emblem. It then paints the emblem with canvas fills and Shapes helpers placed around
 * kCx and kCy. DrawProfilePicture picks the painter for an emblem, and WriteProfilePictures saves
 * all four, returning false if any step failed.
 */
#include "tools/skingen/ProfilePictures.h"

#include "platform/base/Path.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/PictureLoading.h"
#include "tools/skingen/Palette.h"
#include "tools/skingen/Shapes.h"

namespace skingen {
namespace {

using platform::Bitmap;
using platform::Canvas;
using platform::Color;
using platform::Rect;
using platform::rgb;

// With the 150 by 112 size, the centre is at 75, 56.
constexpr double kCx = kProfilePictureSize.width / 2.0;
constexpr double kCy = kProfilePictureSize.height / 2.0;

// A vertical blend from top to bottom.
void FillGround(Bitmap& picture, Color top, Color bottom) {
    Canvas canvas(picture);
    const int height = picture.height();
    for (int y = 0; y < height; ++y) {
        auto mix = [&](uint8_t a, uint8_t b) {
            // The channels promote to int, so b - a may be negative. Row 0 gets top and the last
            // row gets exactly bottom, and max(1, ...) keeps a one-row picture from dividing by
            // zero. With 112 rows, a red channel going from 58 to 18 gives 58 + (-40 * 55) / 111 =
            // 58 - 19 = 39 at y 55, because the division truncates toward zero.
            return static_cast<uint8_t>(a + (b - a) * y / std::max(1, height - 1));
        };
        canvas.fill({0, y, picture.width(), y + 1},
                    rgb(mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b)));
    }
}

void DrawShooter(Bitmap& picture) {
    FillGround(picture, rgb(0x3A, 0x16, 0x1C), rgb(0x12, 0x0A, 0x10));
    const Color red = rgb(0xF0, 0x4A, 0x4A);
    stroke_circle(picture, kCx, kCy, 34, 3, red);
    stroke_circle(picture, kCx, kCy, 16, 2, red);
    fill_circle(picture, kCx, kCy, 3, palette::kText);
    Canvas canvas(picture);
    // Three one-pixel rows or columns per arm make three-pixel bars. Each bar runs from 22 to 46
    // pixels out from the centre, so it crosses the outer ring at 34.
    for (int d = -1; d <= 1; ++d) {
        canvas.fill(Rect{static_cast<int>(kCx) - 46, static_cast<int>(kCy) + d,
                         static_cast<int>(kCx) - 22, static_cast<int>(kCy) + d + 1},
                    red);
        canvas.fill(Rect{static_cast<int>(kCx) + 22, static_cast<int>(kCy) + d,
                         static_cast<int>(kCx) + 46, static_cast<int>(kCy) + d + 1},
                    red);
        canvas.fill(Rect{static_cast<int>(kCx) + d, static_cast<int>(kCy) - 46,
                         static_cast<int>(kCx) + d + 1, static_cast<int>(kCy) - 22},
                    red);
        canvas.fill(Rect{static_cast<int>(kCx) + d, static_cast<int>(kCy) + 22,
                         static_cast<int>(kCx) + d + 1, static_cast<int>(kCy) + 46},
                    red);
    }
}

void DrawRacing(Bitmap& picture) {
    FillGround(picture, rgb(0x14, 0x2A, 0x44), rgb(0x0A, 0x12, 0x22));
    Canvas canvas(picture);
    constexpr int kSquare = 12;
    const int left = 42;
    const int top = 24;
    // The pole is 4 wide, at x 36 to 40. Together with the 72-wide flag from 42 to 114, the pole
    // and flag span 36 to 114, centred on 75.
    canvas.fill(Rect{left - 6, top, left - 2, top + 70}, palette::kMutedText);
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 6; ++column) {
            // Squares where row plus column is even are light, so the top-left square is light.
            const bool light = (row + column) % 2 == 0;
            canvas.fill(
                Rect::from_xywh(left + column * kSquare, top + row * kSquare, kSquare, kSquare),
                light ? palette::kText : rgb(0x10, 0x10, 0x14));
        }
    }
}

void DrawStrategy(Bitmap& picture) {
    FillGround(picture, rgb(0x17, 0x36, 0x26), rgb(0x0A, 0x18, 0x12));
    const Color gold = rgb(0xE8, 0xC2, 0x4A);
    Canvas canvas(picture);
    // A tower: battlements over a body on a base.
    const int x = static_cast<int>(kCx) - 22;
    for (int i = 0; i < 3; ++i) {
        // The battlements sit at x 53, 70 and 87, each 10 wide, so the last ends at 97, flush with
        // the 44-wide wall beneath.
        canvas.fill(Rect::from_xywh(x + i * 17, 20, 10, 12), gold);
    }
    canvas.fill(Rect::from_xywh(x, 32, 44, 8), gold);
    canvas.fill(Rect::from_xywh(x + 6, 40, 32, 36), gold);
    canvas.fill(Rect::from_xywh(x - 6, 76, 56, 10), gold);
    // The door is painted in the ground's top colour, spanning x 69 to 81 around the centre, with
    // its bottom at 76 meeting the base.
    fill_round_rect(picture, Rect::from_xywh(x + 16, 54, 12, 22), 5, rgb(0x17, 0x36, 0x26));
}

void DrawWork(Bitmap& picture) {
    FillGround(picture, rgb(0x2A, 0x2F, 0x37), rgb(0x15, 0x18, 0x1D));
    fill_round_rect(picture, Rect::from_xywh(17, 30, 116, 52), 6, palette::kOutline);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 8; ++column) {
            // The keys are 11 wide on a 13-pixel pitch, spanning x 23 to 127 inside the body,
            // which runs from 17 to 133. The four middle keys of the bottom row, columns 2 to 5,
            // take the accent colour.
            fill_round_rect(picture, Rect::from_xywh(23 + column * 13, 36 + row * 13, 11, 11), 2,
                            row == 2 && column > 1 && column < 6 ? palette::kAccent
                                                                 : palette::kText);
        }
    }
}

} // namespace

Bitmap DrawProfilePicture(ProfileEmblem emblem) {
    Bitmap picture(kProfilePictureSize);
    // There is no default case, so a value outside the four emblems returns the bitmap without
    // drawing on it.
    switch (emblem) {
    case ProfileEmblem::shooter:
        DrawShooter(picture);
        break;
    case ProfileEmblem::racing:
        DrawRacing(picture);
        break;
    case ProfileEmblem::strategy:
        DrawStrategy(picture);
        break;
    case ProfileEmblem::work:
        DrawWork(picture);
        break;
    }
    return picture;
}

bool WriteProfilePictures(std::u16string_view folder) {
    const std::pair<ProfileEmblem, std::u16string_view> pictures[] = {
        {ProfileEmblem::shooter, u"Shooter.png"},
        {ProfileEmblem::racing, u"Racing.png"},
        {ProfileEmblem::strategy, u"Strategy.png"},
        {ProfileEmblem::work, u"Work.png"}};
    bool ok = platform::path::create_folders(folder);
    for (const auto& [emblem, name] : pictures) {
        // Saving before && ok means every file is still attempted after a failure.
        ok = platform::save_png(DrawProfilePicture(emblem), platform::path::join(folder, name)) &&
             ok;
    }
    return ok;
}

} // namespace skingen
