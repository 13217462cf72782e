#include "platform/gfx/PictureLoading.h"

#include "platform/base/Path.h"
#include "platform/gfx/ImageCodecs.h"
#include "platform/system/FileIo.h"

#include <cstring>
#include <fstream>
#include <new>
#include <stdexcept>

namespace platform {

namespace {

bool starts_with(std::span<const uint8_t> data, std::string_view signature) {
    return data.size() >= signature.size() &&
           std::memcmp(data.data(), signature.data(), signature.size()) == 0;
}

// Picture names come from settings files and users: only a regular file is read, so that a
// FIFO or a device named as a picture never blocks or floods the program.
std::optional<std::string> read_file(std::u16string_view path) {
    const files::UniqueFd file = files::open_regular_file(path::native(path));
    const auto identity = file.valid() ? files::identity_of(file.get()) : std::nullopt;
    if (!identity || static_cast<uint64_t>(identity->size) > kMaxPictureFileSize) {
        return std::nullopt;
    }
    auto data = files::read_all(file.get());
    if (!data || data->size() > kMaxPictureFileSize) {
        return std::nullopt;
    }
    return data;
}

std::optional<Picture> decode_by_signature(std::span<const uint8_t> data) {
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

} // namespace

std::optional<Picture> decode_picture(std::span<const uint8_t> data) {
    // A picture within the decoders' limits may still not fit in the memory left: it counts as
    // damaged, like one the decoders refuse.
    try {
        return decode_by_signature(data);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    } catch (const std::length_error&) {
        return std::nullopt;
    }
}

std::optional<Picture> load_picture(std::u16string_view path) {
    const std::optional<std::string> data = read_file(path);
    if (!data) {
        return std::nullopt;
    }
    return decode_picture({reinterpret_cast<const uint8_t*>(data->data()), data->size()});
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
