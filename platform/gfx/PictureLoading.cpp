#include "platform/gfx/PictureLoading.h"

#include "platform/base/Path.h"
#include "platform/gfx/ImageCodecs.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace platform {

namespace {

bool starts_with(std::span<const uint8_t> data, std::string_view signature) {
    return data.size() >= signature.size() &&
           std::memcmp(data.data(), signature.data(), signature.size()) == 0;
}

std::optional<std::vector<uint8_t>> read_file(std::u16string_view path) {
    std::ifstream file(path::native(path), std::ios::binary | std::ios::ate);
    if (!file) {
        return std::nullopt;
    }
    std::streamoff size = file.tellg();
    if (size < 0 || static_cast<uint64_t>(size) > kMaxPictureFileSize) {
        return std::nullopt;
    }
    std::vector<uint8_t> data(static_cast<size_t>(size));
    file.seekg(0);
    if (!file.read(reinterpret_cast<char*>(data.data()), size)) {
        return std::nullopt;
    }
    return data;
}

} // namespace

std::optional<Picture> decode_picture(std::span<const uint8_t> data) {
    if (starts_with(data, "\x89PNG\r\n\x1A\n")) {
        return decode_png(data);
    }
    if (starts_with(data, "\xFF\xD8\xFF")) {
        return decode_jpeg(data);
    }
    if (starts_with(data, "GIF87a") || starts_with(data, "GIF89a")) {
        return decode_gif(data);
    }
    if (starts_with(data, "BM")) {
        return decode_bmp(data);
    }
    return std::nullopt;
}

std::optional<Picture> load_picture(std::u16string_view path) {
    std::optional<std::vector<uint8_t>> data = read_file(path);
    if (!data) {
        return std::nullopt;
    }
    return decode_picture(*data);
}

Bitmap load_bitmap(std::u16string_view path) {
    std::optional<Picture> picture = load_picture(path);
    return picture ? std::move(picture->frames.front().bitmap) : Bitmap();
}

bool save_png(const Bitmap& bitmap, std::u16string_view path) {
    std::vector<uint8_t> data = encode_png(bitmap);
    if (data.empty()) {
        return false;
    }
    std::ofstream file(path::native(path), std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data.data()),
               static_cast<std::streamsize>(data.size()));
    file.close();
    return static_cast<bool>(file);
}

} // namespace platform
