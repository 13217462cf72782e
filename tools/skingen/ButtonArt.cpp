#include "tools/skingen/ButtonArt.h"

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
