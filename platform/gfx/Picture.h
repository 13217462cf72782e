#pragma once

#include "platform/gfx/Bitmap.h"

#include <vector>

namespace platform {

// A decoded picture: one frame, or the frames of an animation each composed to the full size.
struct Picture {
    struct Frame {
        Bitmap bitmap;
        // How long the frame is shown, in milliseconds (0 for a still picture).
        int delay_ms = 0;
    };

    std::vector<Frame> frames;
    // How often an animation repeats: 0 without end.
    int loop_count = 0;

    Size size() const { return frames.empty() ? Size{} : frames.front().bitmap.size(); }
    const Bitmap& first() const { return frames.front().bitmap; }
    bool is_animated() const { return frames.size() > 1; }
};

// Limits against pictures that would exhaust memory: a picture side, the pixels of one frame
// and the pixels of all frames of an animation. Larger pictures are refused as damaged.
inline constexpr int kMaxPictureSide = 16384;
inline constexpr int64_t kMaxPicturePixels = int64_t{1} << 25;
inline constexpr int64_t kMaxAnimationPixels = int64_t{1} << 26;

constexpr bool picture_size_allowed(int64_t width, int64_t height) {
    return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
           width * height <= kMaxPicturePixels;
}

} // namespace platform
