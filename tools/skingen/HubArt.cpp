/*
 * Draws the hub window's mask, its surface for each state of the close button, and the program
 * icon. DrawHubBackground stacks the fill, the title band, the outline, the band's details, the
 * close button and the notice, each over the previous one.
 */
#include "tools/skingen/HubArt.h"

#include "platform/gfx/Canvas.h"
#include "tools/skingen/ButtonArt.h"
#include "tools/skingen/Palette.h"
#include "tools/skingen/Shapes.h"

namespace skingen {
namespace {

using platform::Bitmap;
using platform::Canvas;
using platform::Color;
using platform::Rect;

void DrawBand(Bitmap& picture) {
    Canvas canvas(picture);
    const int width = picture.width();
    // The accent strip stops kCornerRadius short of each side (x 14 to 986) so it stays inside the
    // rounded corners. A 1-pixel border closes the band at y 43.
    canvas.fill({hub_layout::kCornerRadius, 0, width - hub_layout::kCornerRadius, 2},
                palette::kAccent);
    canvas.fill({1, hub_layout::kBandHeight - 1, width - 1, hub_layout::kBandHeight},
                palette::kBorder);
    fill_circle(picture, 28, hub_layout::kBandHeight / 2.0, 6, palette::kAccent);
    canvas.draw_text(u"Halvra Customize Software", Rect{44, 0, width - 20, hub_layout::kBandHeight},
                     palette::font(16, 700), palette::kText, {platform::TextAlign::left, true});
}

void DrawEmptyNotice(Bitmap& picture) {
    Canvas canvas(picture);
    // Centred below the band: (44 + 640) / 2 = 342. The headline ends there and the detail begins
    // two pixels lower.
    const int middle = (hub_layout::kBandHeight + picture.height()) / 2;
    const Rect headline{0, middle - 26, picture.width(), middle};
    const Rect detail{0, middle + 2, picture.width(), middle + 24};
    canvas.draw_text(u"No settings page to show", headline, palette::font(18, 700), palette::kText,
                     {platform::TextAlign::center, true});
    canvas.draw_text(u"The device's settings could not be loaded. Reinstall its software.", detail,
                     palette::font(14), palette::kMutedText, {platform::TextAlign::center, true});
}

} // namespace

Bitmap DrawHubMask() {
    Bitmap mask(hub_layout::kSize);
    // Paints everything white, then the rounded inside black, leaving only the corners white.
    Canvas(mask).fill(mask.bounds(), platform::rgb(0xFF, 0xFF, 0xFF));
    fill_round_rect(mask, mask.bounds(), hub_layout::kCornerRadius, platform::rgb(0, 0, 0));
    return mask;
}

Bitmap DrawHubBackground(ArtState state) {
    Bitmap picture(hub_layout::kSize);
    Canvas canvas(picture);
    canvas.fill(picture.bounds(), palette::kWindow);
    canvas.fill({0, 0, picture.width(), hub_layout::kBandHeight}, palette::kTitleBar);
    stroke_round_rect(picture, picture.bounds(), hub_layout::kCornerRadius, 1, palette::kBorder);
    DrawBand(picture);
    draw_window_button(picture, hub_layout::kCloseButton, WindowButton::close, state);
    DrawEmptyNotice(picture);
    return picture;
}

Bitmap DrawHubIcon() {
    Bitmap icon(kHubIconSize);
    fill_round_rect(icon, icon.bounds(), 10, palette::kAccent);
    // A keyboard seen from above: two rows of keys and a space bar.
    const Color key = palette::kText;
    // Four columns 8 apart with keys 6 wide span x 8 to 38, in rows y 12 to 18 and 21 to 27. The
    // bar runs from x 14 to 34 beneath them.
    for (int column = 0; column < 4; ++column) {
        const int left = 8 + column * 8;
        fill_round_rect(icon, {left, 12, left + 6, 18}, 1, key);
        fill_round_rect(icon, {left, 21, left + 6, 27}, 1, key);
    }
    fill_round_rect(icon, {14, 30, 34, 36}, 1, key);
    return icon;
}

} // namespace skingen
