#include "tools/skingen/LoadingArt.h"

#include "platform/gfx/Canvas.h"
#include "platform/window/ControlLook.h"
#include "tools/skingen/GifWriter.h"
#include "tools/skingen/Palette.h"
#include "tools/skingen/Shapes.h"

#include <cmath>
#include <numbers>

namespace skingen {
namespace {

using platform::Bitmap;
using platform::Color;

constexpr int kDots = loading_layout::kFrameCount;
constexpr double kRingRadius = 15;
constexpr double kCenterX = 31;
constexpr double kCenterY = 29;

Color Mix(Color from, Color to, double amount) {
    auto channel = [&](uint8_t a, uint8_t b) {
        return static_cast<uint8_t>(std::lround(a + (b - a) * amount));
    };
    return {channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b), 255};
}

// The tile's edge is hard against the face colour: a blended edge pixel would show as a light
// halo once the face colour is keyed out.
void HardenEdge(Bitmap& frame) {
    const Color face = platform::look::kFace;
    const int middle = (face.r + palette::kBorder.r) / 2;
    for (platform::Pixel& pixel : frame.pixels()) {
        if (platform::to_color(pixel).r > middle) {
            pixel = platform::to_pixel(face);
        }
    }
}

void DrawTile(Bitmap& frame) {
    platform::Canvas(frame).fill(frame.bounds(), platform::look::kFace);
    fill_round_rect(frame, frame.bounds(), 12, palette::kBorder);
    fill_round_rect(frame, frame.bounds().inflated(-1, -1), 11, palette::kWindow);
    HardenEdge(frame);
}

// Dot i trails the head by (head - i) steps and fades with each step.
void DrawRing(Bitmap& frame, int head) {
    for (int dot = 0; dot < kDots; ++dot) {
        const double angle = 2 * std::numbers::pi * dot / kDots - std::numbers::pi / 2;
        const int behind = (head - dot + kDots) % kDots;
        const Color color = Mix(palette::kAccentHover, palette::kSurface, behind / double(kDots));
        const double radius = behind == 0 ? 4.5 : 3.5;
        fill_circle(frame, kCenterX + kRingRadius * std::cos(angle),
                    kCenterY + kRingRadius * std::sin(angle), radius, color);
    }
}

// Three small bars under the ring, the one of the frame's half lit.
void DrawProgress(Bitmap& frame, int head) {
    for (int bar = 0; bar < 3; ++bar) {
        const bool lit = bar == head % 3;
        const int left = 19 + bar * 9;
        fill_round_rect(frame, {left, 56, left + 6, 60}, 2,
                        lit ? palette::kAccent : palette::kOutline);
    }
}

} // namespace

std::vector<Bitmap> DrawLoadingFrames() {
    std::vector<Bitmap> frames;
    for (int head = 0; head < loading_layout::kFrameCount; ++head) {
        Bitmap frame(loading_layout::kSize);
        DrawTile(frame);
        DrawRing(frame, head);
        DrawProgress(frame, head);
        frames.push_back(std::move(frame));
    }
    return frames;
}

std::vector<uint8_t> EncodeLoadingAnimation() {
    const std::vector<Bitmap> frames = DrawLoadingFrames();
    std::vector<GifFrame> gif_frames;
    for (const Bitmap& frame : frames) {
        gif_frames.push_back({&frame, loading_layout::kFrameDelayMs});
    }
    return EncodeLoopingGif(gif_frames);
}

} // namespace skingen
