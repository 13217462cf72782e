/*
 * Draws the parts the tabs share: the panel background, headings, and each item's control in a
 * given state. DrawTabPanel creates the bitmap, and headings and DrawTabItems draw over it, so the
 * panel comes first.
 */
#include "tools/skingen/TabArt.h"

#include "platform/gfx/Canvas.h"
#include "tools/skingen/ButtonArt.h"
#include "tools/skingen/Palette.h"
#include "tools/skingen/Shapes.h"

namespace skingen {
namespace {

using platform::Bitmap;
using platform::Rect;

void DrawChoice(Bitmap& tab, const Rect& rect, ArtState state) {
    // A checked choice is shown in the down state: an accent fill with a hover-accent outline
    // instead of the button art.
    if (state == ArtState::down) {
        fill_round_rect(tab, rect, 6, palette::kAccentDown);
        stroke_round_rect(tab, rect, 6, 1, palette::kAccentHover);
        return;
    }
    draw_button(tab, rect, ButtonRole::secondary, state);
}

// The pill at the switch's right end: off grey with the knob left, on in the accent with the
// knob right.
void DrawOnOff(Bitmap& tab, const Rect& rect, ArtState state) {
    // The button behind the switch stays normal when down, so the on state shows only through the
    // pill.
    draw_button(tab, rect, ButtonRole::secondary,
                state == ArtState::down ? ArtState::normal : state);
    const bool on = state == ArtState::down;
    const int cy = rect.top + rect.height() / 2;
    // The pill is 46 x 22, ends 16 pixels before the control's right edge and is centred on its
    // middle row.
    const Rect pill{rect.right - 62, cy - 11, rect.right - 16, cy + 11};
    fill_round_rect(tab, pill, 11, on ? palette::kAccent : palette::kOutline);
    // The knob sits 11 pixels in from the chosen end, the pill's corner radius, so it is centred
    // in the rounded cap. For a control ending at x 500, the pill spans 438 to 484 and the knob
    // lies at 473 when on and 449 when off.
    const double knob_x = on ? pill.right - 11 : pill.left + 11;
    fill_circle(tab, knob_x, cy, 8, palette::kText);
}

void DrawSliderTrack(Bitmap& tab, const Rect& rect, ArtState state) {
    const int cy = rect.top + rect.height() / 2;
    // A 6-pixel groove, 2 pixels in from each side, shown in the accent when down.
    const Rect groove{rect.left + 2, cy - 3, rect.right - 2, cy + 3};
    fill_round_rect(tab, groove, 3, state == ArtState::down ? palette::kAccent : palette::kOutline);
}

} // namespace

Bitmap DrawTabPanel() {
    Bitmap tab(tab_layout::kSize);
    // The whole picture is filled first, so the corners outside the rounded panel take the window
    // colour.
    platform::Canvas(tab).fill(tab.bounds(), palette::kWindow);
    fill_round_rect(tab, tab_layout::kPanel, 10, palette::kTitleBar);
    stroke_round_rect(tab, tab_layout::kPanel, 10, 1, palette::kBorder);
    return tab;
}

void DrawTabHeading(Bitmap& tab, std::u16string_view text, platform::Point at) {
    platform::Canvas(tab).draw_text(text, Rect::from_xywh(at.x, at.y, 600, 20),
                                    palette::font(12, 700), palette::kMutedText,
                                    {platform::TextAlign::left, true});
}

void DrawTabItems(Bitmap& tab, std::span<const TabItem> items, ArtState state) {
    for (const TabItem& item : items) {
        switch (item.look) {
        case TabItemLook::choice:
            DrawChoice(tab, item.rect, state);
            break;
        case TabItemLook::on_off:
            DrawOnOff(tab, item.rect, state);
            break;
        case TabItemLook::slider:
            DrawSliderTrack(tab, item.rect, state);
            break;
        // Labels and rect items belong to the background, so nothing is drawn for them here.
        case TabItemLook::label:
        case TabItemLook::rect:
            break;
        }
    }
}

} // namespace skingen
