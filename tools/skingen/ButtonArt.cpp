/*
 * Paints dialog chrome into a Bitmap: the dialog ground, push-button faces, and the minimise and
 * close buttons of the title band. Colours come from palette and ArtState, and all rounded faces
 * share one corner radius. A primary button is a filled face only. A secondary button adds a
 * one-pixel outline that turns to the accent in every state but normal.
 */
#include "tools/skingen/ButtonArt.h"

#include "platform/gfx/Canvas.h"
#include "tools/skingen/Palette.h"
#include "tools/skingen/Shapes.h"

namespace skingen {
namespace {

constexpr int kRadius = 6;

platform::Color primary_fill(ArtState state) {
    switch (state) {
    case ArtState::over:
        return palette::kAccentHover;
    case ArtState::down:
        return palette::kAccentDown;
    case ArtState::disabled:
        return palette::kSurface;
    case ArtState::normal:
        break;
    }
    return palette::kAccent;
}

// Down and disabled share one fill, so on a secondary button they look the same.
platform::Color secondary_fill(ArtState state) {
    switch (state) {
    case ArtState::over:
        return palette::kSurfaceHover;
    case ArtState::down:
    case ArtState::disabled:
        return palette::kSurfaceDown;
    case ArtState::normal:
        break;
    }
    return palette::kSurface;
}

// Minimise is a 12 by 2 bar 3 pixels below the centre. Any other kind draws an X from 2 by 2
// squares stepped along both diagonals, with i from -5 to 5 spanning 12 pixels across.
void draw_window_glyph(platform::Bitmap& target, const platform::Rect& rect, WindowButton kind) {
    platform::Canvas canvas(target);
    const int cx = rect.left + rect.width() / 2;
    const int cy = rect.top + rect.height() / 2;
    if (kind == WindowButton::minimise) {
        canvas.fill({cx - 6, cy + 3, cx + 6, cy + 5}, palette::kText);
        return;
    }
    for (int i = -5; i <= 5; ++i) {
        canvas.fill({cx + i - 1, cy + i - 1, cx + i + 1, cy + i + 1}, palette::kText);
        canvas.fill({cx - i - 1, cy + i - 1, cx - i + 1, cy + i + 1}, palette::kText);
    }
}

} // namespace

void draw_window_button(platform::Bitmap& target, const platform::Rect& rect, WindowButton kind,
                        ArtState state) {
    // Normal and disabled draw no face, leaving the glyph on whatever is already under the
    // rectangle.
    if (state == ArtState::over || state == ArtState::down) {
        const bool close = kind == WindowButton::close;
        const platform::Color hover =
            close ? platform::rgb(0xC4, 0x2B, 0x1C) : palette::kSurfaceHover;
        const platform::Color down =
            close ? platform::rgb(0x9E, 0x22, 0x16) : palette::kSurfaceDown;
        fill_round_rect(target, rect, kRadius, state == ArtState::over ? hover : down);
    }
    draw_window_glyph(target, rect, kind);
}

void draw_dialog_frame(platform::Bitmap& target, int title_bar_height) {
    platform::Canvas canvas(target);
    canvas.fill(target.bounds(), palette::kWindow);
    // Order matters: the title bar covers the ground, then the 2-pixel accent strip and the
    // separator in the bar's last row go over it, and the frame goes on last.
    canvas.fill({0, 0, target.width(), title_bar_height}, palette::kTitleBar);
    canvas.fill({0, 0, target.width(), 2}, palette::kAccent);
    canvas.fill({0, title_bar_height - 1, target.width(), title_bar_height}, palette::kBorder);
    canvas.frame(target.bounds(), palette::kBorder);
}

void draw_button(platform::Bitmap& target, const platform::Rect& rect, ButtonRole role,
                 ArtState state) {
    if (role == ButtonRole::primary) {
        fill_round_rect(target, rect, kRadius, primary_fill(state));
        return;
    }
    fill_round_rect(target, rect, kRadius, secondary_fill(state));
    const platform::Color outline =
        state == ArtState::normal ? palette::kOutline : palette::kAccent;
    stroke_round_rect(target, rect, kRadius, 1, outline);
}

} // namespace skingen
