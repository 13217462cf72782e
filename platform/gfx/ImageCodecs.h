#pragma once

#include "platform/gfx/Picture.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// Decoders of each picture format from bytes in memory. Each checks every size and offset
// against the data and the picture limits and answers damaged or unsupported data with
// nullopt, never with a crash.
namespace platform {

// BMP: 1, 4, 8, 16, 24 and 32 bits, bottom-up and top-down, RLE4 and RLE8, bit fields.
std::optional<Picture> decode_bmp(std::span<const uint8_t> data);
// PNG, with its alpha channel.
std::optional<Picture> decode_png(std::span<const uint8_t> data);
// JPEG, greyscale, colour and CMYK.
std::optional<Picture> decode_jpeg(std::span<const uint8_t> data);
// GIF, every frame composed with its disposal and its delay.
std::optional<Picture> decode_gif(std::span<const uint8_t> data);

// The bitmap as a PNG file with alpha; empty when it cannot be encoded.
std::vector<uint8_t> encode_png(const Bitmap& bitmap);

} // namespace platform
