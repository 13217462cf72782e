#pragma once

#include "platform/gfx/Picture.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

// Loading pictures from files and memory, and saving bitmaps as PNG. The format is told by the
// data's signature, not by the file name, so a JPEG named ".bmp" still loads.
namespace platform {

// BMP, PNG, JPEG or GIF data; nullopt for anything else or anything damaged.
std::optional<Picture> decode_picture(std::span<const uint8_t> data);
// The picture in a file (UTF-16 path); nullopt when it is missing, unreadable or damaged.
std::optional<Picture> load_picture(std::u16string_view path);
// The first frame of the picture in a file, or an empty bitmap.
Bitmap load_bitmap(std::u16string_view path);
// Writes the bitmap as a PNG file; false when it cannot be written.
bool save_png(const Bitmap& bitmap, std::u16string_view path);

// Files larger than this are not read at all.
inline constexpr size_t kMaxPictureFileSize = size_t{256} * 1024 * 1024;

} // namespace platform
