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

} // namespace

void draw_dialog_frame(platform::Bitmap& target, int title_bar_height) {
    platform::Canvas canvas(target);
    canvas.fill(target.bounds(), palette::kWindow);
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
