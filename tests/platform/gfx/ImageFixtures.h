#pragma once

#include "platform/gfx/Bitmap.h"

#include <cstdint>
#include <vector>

// Small pictures built in memory for the decoder tests: each writer produces the bytes of a file
// exactly as described by its arguments, so a test can also damage them on purpose.
namespace fixtures {

struct BmpLayout {
    int header_size = 40;
    int width = 3;
    int height = 2; // negative: top-down
    int bits = 24;
    uint32_t compression = 0;
    std::vector<uint32_t> palette = {}; // 0x00RRGGBB
    std::vector<uint32_t> masks = {};   // red, green, blue (, alpha)
    std::vector<uint8_t> pixels = {};   // rows as stored in the file
};
std::vector<uint8_t> make_bmp(const BmpLayout& layout);

struct GifFrame {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> indices = {};
    int delay_cs = 0;
    int disposal = 0;
    int transparent = -1;
};
// A GIF89a with a four-colour table black, red, green, blue; loops < 0 writes no loop block.
std::vector<uint8_t> make_gif(int width, int height, const std::vector<GifFrame>& frames,
                              int loops = 0);

std::vector<uint8_t> make_jpeg(const platform::Bitmap& bitmap, int quality = 95);
// A CMYK JPEG of one colour, its four samples stored as given (with the Adobe marker, which
// means inverted samples: 255 is no ink).
std::vector<uint8_t> make_cmyk_jpeg(int width, int height, const uint8_t (&cmyk)[4]);

} // namespace fixtures
