#pragma once

#include "platform/gfx/Bitmap.h"

#include <cstdint>
#include <span>
#include <vector>

// Encodes opaque pictures of one size as a looping GIF89a animation with one global colour
// table. Pictures with more than 256 colours map each pixel to the nearest of the first 256.
namespace skingen {

struct GifFrame {
    const platform::Bitmap* bitmap = nullptr;
    int delay_ms = 0; // stored in hundredths of a second
};

// The file's bytes; empty when the frames differ in size or there are none.
std::vector<uint8_t> EncodeLoopingGif(std::span<const GifFrame> frames);

} // namespace skingen
