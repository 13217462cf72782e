#include "platform/gfx/ImageCodecs.h"

#include <cstring>
#include <new>
#include <png.h>

// PNG through libpng's simplified interface, which handles every colour type, bit depth,
// palette and transparency chunk and reports damage as an error instead of aborting.
namespace platform {

namespace {

// The pixels of a bitmap with straight alpha, in the B, G, R, A byte order of our pixels.
std::vector<Pixel> straight_pixels(const Bitmap& bitmap) {
    std::vector<Pixel> result(bitmap.pixels().begin(), bitmap.pixels().end());
    for (Pixel& p : result) {
        if (pixel_alpha(p) != 255) {
            Color c = to_color(p);
            p = (uint32_t{c.a} << 24) | (c.r << 16) | (c.g << 8) | c.b;
        }
    }
    return result;
}

} // namespace

std::optional<Picture> decode_png(std::span<const uint8_t> data) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data.data(), data.size())) {
        return std::nullopt;
    }
    if (!picture_size_allowed(image.width, image.height)) {
        png_image_free(&image);
        return std::nullopt;
    }
    image.format = PNG_FORMAT_BGRA;
    Bitmap bitmap;
    try {
        bitmap = Bitmap::unfilled({static_cast<int>(image.width), static_cast<int>(image.height)});
    } catch (const std::bad_alloc&) {
        png_image_free(&image);
        throw;
    }
    if (!png_image_finish_read(&image, nullptr, bitmap.pixels().data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    premultiply_in_place(bitmap);
    Picture picture;
    picture.frames.push_back({std::move(bitmap), 0});
    return picture;
}

std::vector<uint8_t> encode_png(const Bitmap& bitmap) {
    if (bitmap.is_empty()) {
        return {};
    }
    std::vector<Pixel> pixels = straight_pixels(bitmap);
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(bitmap.width());
    image.height = static_cast<png_uint_32>(bitmap.height());
    image.format = PNG_FORMAT_BGRA;
    png_alloc_size_t size = 0;
    if (!png_image_write_get_memory_size(image, size, 0, pixels.data(), 0, nullptr)) {
        return {};
    }
    std::vector<uint8_t> result(size);
    if (!png_image_write_to_memory(&image, result.data(), &size, 0, pixels.data(), 0, nullptr)) {
        return {};
    }
    result.resize(size);
    return result;
}

} // namespace platform
