/*
 * Decodes a BMP file into a one-frame Picture. parse_header reads the file and DIB headers,
 * rejects unsupported depth and compression pairs and disallowed sizes, then reads bit-field masks
 * and the palette. All of this happens before any pixel memory is allocated. decode_bmp then fills
 * a transparent bitmap, either row by row through decode_row or through RleDecoder. Only for
 * uncompressed data does finish_alpha then make alpha-free pictures opaque and premultiply the
 * rest.
 */
#include "platform/gfx/ImageCodecs.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

// Our own BMP reader. Every offset is checked against the data before it is read.
namespace platform {

namespace {

enum Compression : uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6 };

constexpr size_t kFileHeaderSize = 14;
constexpr size_t kCoreHeaderSize = 12;
constexpr size_t kInfoHeaderSize = 40;

uint32_t u16_le(const uint8_t* p) {
    return p[0] | (p[1] << 8);
}

uint32_t u32_le(const uint8_t* p) {
    // The top byte is widened to uint32_t before shifting, since a byte promoted to int and
    // shifted by 24 could overflow the sign bit.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t{p[3]} << 24);
}

uint32_t u16_at(std::span<const uint8_t> d, size_t at) {
    return u16_le(d.data() + at);
}

uint32_t u32_at(std::span<const uint8_t> d, size_t at) {
    return u32_le(d.data() + at);
}

// A channel of a bit-field pixel: where it sits and how to widen it to 8 bits.
struct Channel {
    uint32_t mask = 0;
    int shift = 0;
    uint32_t max = 0;

    explicit Channel(uint32_t m = 0) : mask(m) {
        if (m != 0) {
            // Example: mask 0x7C00 gives shift 10 and max 31, so a field value of 31 widens to
            // 31*255/31 = 255.
            shift = std::countr_zero(m);
            max = m >> shift;
        }
    }
    uint8_t operator()(uint32_t value) const {
        if (max == 0) {
            return 0;
        }
        // The product is taken in 64 bits because a 32-bit field times 255 can exceed 32 bits.
        return static_cast<uint8_t>(uint64_t{(value & mask) >> shift} * 255 / max);
    }
};

struct BmpInfo {
    int width = 0;
    int height = 0;
    bool top_down = false;
    int bits = 0;
    uint32_t compression = kRgb;
    std::array<Channel, 4> channels; // red, green, blue, alpha
    std::vector<Pixel> palette;      // straight, opaque
    size_t pixels_at = 0;
};

// The bit fields that BI_RGB implies for 16 and 32 bits.
void default_channels(BmpInfo& info) {
    if (info.bits == 16) {
        // 16-bit BI_RGB is 5-5-5 with no alpha channel, whose Channel(0) always yields 0.
        info.channels = {Channel(0x7C00), Channel(0x03E0), Channel(0x001F), Channel(0)};
    } else {
        info.channels = {Channel(0xFF0000), Channel(0xFF00), Channel(0xFF), Channel(0xFF000000)};
    }
}

// Reads the masks of a bit-field picture: inside a large header, or after a 40-byte one.
// Returns where the data after the masks begin, or 0 when they lie outside the data.
size_t read_channels(std::span<const uint8_t> d, size_t header_size, BmpInfo& info) {
    if (info.compression != kBitFields && info.compression != kAlphaBitFields) {
        default_channels(info);
        return kFileHeaderSize + header_size;
    }
    // Alpha bit fields, or a header of 56 bytes or more, hold a fourth mask for alpha.
    size_t count = info.compression == kAlphaBitFields || header_size >= 56 ? 4 : 3;
    size_t at = kFileHeaderSize + kInfoHeaderSize;
    // Example: bit fields after a 40-byte header give count 3, masks at 54 and end max(54, 66) =
    // 66. A 108-byte header gives count 4 and end 122, the masks lying inside the header.
    size_t end = std::max(kFileHeaderSize + header_size, at + 4 * count);
    if (end > d.size()) {
        return 0;
    }
    for (size_t i = 0; i < count; ++i) {
        info.channels[i] = Channel(u32_at(d, at + 4 * i));
    }
    return end;
}

bool read_palette(std::span<const uint8_t> d, size_t at, uint32_t used, size_t entry_size,
                  BmpInfo& info) {
    if (info.bits > 8) {
        return true;
    }
    // A used count of 0, or one above what the depth allows, means the full 1 << bits entries.
    size_t count = used == 0 || used > (1u << info.bits) ? (1u << info.bits) : used;
    // Writers that store fewer entries than the depth allows start the pixels right after them.
    if (info.pixels_at > at) {
        // Example: 8 bits, used 0, palette at 54 and pixels at 310 gives min(256, 256/4) = 64
        // entries.
        count = std::min(count, (info.pixels_at - at) / entry_size);
    }
    if (at + count * entry_size > d.size()) {
        return false;
    }
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* e = d.data() + at + i * entry_size;
        // Entries are stored blue, green, red, and every palette colour is made opaque.
        info.palette.push_back(0xFF000000u | (e[2] << 16) | (e[1] << 8) | e[0]);
    }
    return true;
}

bool supported(const BmpInfo& info) {
    switch (info.compression) {
    case kRgb:
        return info.bits == 1 || info.bits == 4 || info.bits == 8 || info.bits == 16 ||
               info.bits == 24 || info.bits == 32;
    case kRle8:
        // Run-length pictures are accepted only bottom-up, which is the row order RleDecoder
        // writes.
        return info.bits == 8 && !info.top_down;
    case kRle4:
        return info.bits == 4 && !info.top_down;
    case kBitFields:
    case kAlphaBitFields:
        return info.bits == 16 || info.bits == 32;
    default:
        return false;
    }
}

// Reads the size fields of a 12-byte core header or a header of 40 bytes or more.
bool read_dimensions(std::span<const uint8_t> d, size_t header_size, BmpInfo& info,
                     uint32_t& used) {
    constexpr size_t at = kFileHeaderSize + 4;
    if (header_size == kCoreHeaderSize) {
        // A core header stores width and height as unsigned 16-bit values, so they are never
        // negative.
        info.width = static_cast<int>(u16_at(d, at));
        info.height = static_cast<int>(u16_at(d, at + 2));
        info.bits = static_cast<int>(u16_at(d, at + 6));
        return true;
    }
    if (header_size < kInfoHeaderSize) {
        return false;
    }
    auto width = static_cast<int32_t>(u32_at(d, at));
    auto height = static_cast<int32_t>(u32_at(d, at + 4));
    info.bits = static_cast<int>(u16_at(d, at + 10));
    info.compression = u32_at(d, at + 12);
    used = u32_at(d, at + 28);
    // INT32_MIN is rejected because negating it for a top-down height would overflow.
    if (width <= 0 || height == 0 || height == INT32_MIN) {
        return false;
    }
    info.width = width;
    info.top_down = height < 0;
    info.height = height < 0 ? -height : height;
    return true;
}

std::optional<BmpInfo> parse_header(std::span<const uint8_t> d) {
    if (d.size() < kFileHeaderSize + 4 || d[0] != 'B' || d[1] != 'M') {
        return std::nullopt;
    }
    size_t header_size = u32_at(d, kFileHeaderSize);
    // The header size is compared against what follows the file header, which keeps every later
    // header read inside the data.
    if (header_size > d.size() - kFileHeaderSize) {
        return std::nullopt;
    }
    BmpInfo info;
    uint32_t used = 0;
    if (!read_dimensions(d, header_size, info, used) || !supported(info) ||
        !picture_size_allowed(info.width, info.height)) {
        return std::nullopt;
    }
    size_t palette_at = read_channels(d, header_size, info);
    size_t entry_size = header_size == kCoreHeaderSize ? 3 : 4;
    // The file header's offset to the pixel data; read_palette uses it to bound the entry count.
    info.pixels_at = u32_at(d, 10);
    if (palette_at == 0 || !read_palette(d, palette_at, used, entry_size, info)) {
        return std::nullopt;
    }
    return info;
}

Pixel palette_colour(const BmpInfo& info, uint32_t index) {
    // An index past the palette decodes as opaque black rather than reading outside it.
    return index < info.palette.size() ? info.palette[index] : 0xFF000000u;
}

// One uncompressed row into straight pixels.
void decode_row(const BmpInfo& info, const uint8_t* in, Pixel* out) {
    const auto& ch = info.channels;
    for (int x = 0; x < info.width; ++x) {
        switch (info.bits) {
        case 1:
        case 4:
        case 8: {
            int bit = x * info.bits;
            // Pixels are packed from the high bits down. Example: 4 bits at x = 3 gives bit 12, so
            // byte 1 shifted by 8 - 4 - 4 = 0 and masked with 0xF, its low nibble.
            uint32_t index = (in[bit / 8] >> (8 - info.bits - bit % 8)) & ((1u << info.bits) - 1);
            out[x] = palette_colour(info, index);
            break;
        }
        case 24:
            out[x] = 0xFF000000u | (in[3 * x + 2] << 16) | (in[3 * x + 1] << 8) | in[3 * x];
            break;
        default: {
            uint32_t v = info.bits == 16 ? u16_le(in + 2 * x) : u32_le(in + 4 * x);
            out[x] = (uint32_t{ch[3](v)} << 24) | (ch[0](v) << 16) | (ch[1](v) << 8) | ch[2](v);
        }
        }
    }
}

bool decode_uncompressed(std::span<const uint8_t> d, const BmpInfo& info, Bitmap& bitmap) {
    // Rows are padded to 4 bytes. Example: width 3 at 24 bits gives a stride of (72 + 31) / 32 * 4
    // = 12, while the last row needs only (72 + 7) / 8 = 9 bytes.
    uint64_t stride = (uint64_t{static_cast<uint32_t>(info.width)} * info.bits + 31) / 32 * 4;
    uint64_t last_row = (uint64_t{static_cast<uint32_t>(info.width)} * info.bits + 7) / 8;
    // The padding of the last row may be missing; its pixels may not.
    if (info.pixels_at + stride * (info.height - 1) + last_row > d.size()) {
        return false;
    }
    for (int row = 0; row < info.height; ++row) {
        // Bottom-up files store the last picture row first.
        int y = info.top_down ? row : info.height - 1 - row;
        decode_row(info, d.data() + info.pixels_at + stride * row, bitmap.row(y));
    }
    return true;
}

// Run-length data: runs of one index, literal runs, line ends and jumps. Pixels the data skips
// stay transparent.
class RleDecoder {
public:
    RleDecoder(std::span<const uint8_t> data, const BmpInfo& info, Bitmap& bitmap)
        : data_(data), info_(info), bitmap_(bitmap), at_(info.pixels_at) {}

    bool run() {
        while (y_ < info_.height) {
            uint8_t count = 0;
            uint8_t value = 0;
            // Running out of data before the end-of-picture code or the last row makes the whole
            // decode fail.
            if (!next(count) || !next(value)) {
                return false;
            }
            if (count > 0) {
                put_run(count, value);
            } else if (!escape(value)) {
                return false;
            }
            // The end-of-picture code stops decoding even with rows left; those rows stay
            // transparent.
            if (done_) {
                break;
            }
        }
        return true;
    }

private:
    bool next(uint8_t& byte) {
        if (at_ >= data_.size()) {
            return false;
        }
        byte = data_[at_++];
        return true;
    }
    void put(uint32_t index) {
        // Pixels that would land past the row's end or below the last row are dropped, and x only
        // advances for pixels written.
        if (x_ < info_.width && y_ < info_.height) {
            // y_ counts from the bottom, so row 0 of the data is the bitmap's last row.
            bitmap_.row(info_.height - 1 - y_)[x_++] = palette_colour(info_, index);
        }
    }
    // A run of one byte: the same index, or two alternating indices for RLE4.
    void put_run(int count, uint8_t value) {
        for (int i = 0; i < count; ++i) {
            // In RLE4 the high nibble comes first, so a run of 5 with value 0x12 gives 1,2,1,2,1.
            put(info_.bits == 8 ? value : (i % 2 == 0 ? value >> 4 : value & 0x0F));
        }
    }
    bool escape(uint8_t code) {
        switch (code) {
        case 0:
            x_ = 0;
            ++y_;
            return true;
        case 1:
            done_ = true;
            return true;
        case 2:
            return jump();
        default:
            return literal(code);
        }
    }
    bool jump() {
        uint8_t dx = 0;
        uint8_t dy = 0;
        if (!next(dx) || !next(dy)) {
            return false;
        }
        // A jump can leave y_ at or past the height; the run loop then ends and the rest stays
        // transparent.
        x_ = std::min(x_ + dx, info_.width);
        y_ += dy;
        return true;
    }
    // count literal indices, padded to an even number of bytes.
    bool literal(int count) {
        // In RLE4, two indices share a byte, so 5 literals take 3 bytes.
        size_t bytes = info_.bits == 8 ? count : (count + 1) / 2;
        if (at_ + bytes > data_.size()) {
            return false;
        }
        for (int i = 0; i < count; ++i) {
            uint8_t byte = data_[at_ + (info_.bits == 8 ? i : i / 2)];
            put(info_.bits == 8 ? byte : (i % 2 == 0 ? byte >> 4 : byte & 0x0F));
        }
        // Literal data is padded to an even byte count: 3 bytes advance by 4.
        at_ += bytes + bytes % 2;
        return true;
    }

    std::span<const uint8_t> data_;
    const BmpInfo& info_;
    Bitmap& bitmap_;
    size_t at_;
    int x_ = 0;
    int y_ = 0;
    bool done_ = false;
};

// Pictures whose alpha is zero everywhere did not mean alpha: they are opaque.
void finish_alpha(Bitmap& bitmap) {
    auto pixels = bitmap.pixels();
    // Straight pixels at this point: palette and 24-bit colours already carry alpha 255, so only
    // 16- and 32-bit data can have every alpha at 0.
    bool any_alpha =
        std::any_of(pixels.begin(), pixels.end(), [](Pixel p) { return pixel_alpha(p) != 0; });
    if (!any_alpha) {
        for (Pixel& p : pixels) {
            p |= 0xFF000000u;
        }
        return;
    }
    premultiply_in_place(bitmap);
}

} // namespace

std::optional<Picture> decode_bmp(std::span<const uint8_t> data) {
    std::optional<BmpInfo> info = parse_header(data);
    // A pixel offset at or past the end of the data leaves nothing to decode.
    if (!info || info->pixels_at >= data.size()) {
        return std::nullopt;
    }
    // The bitmap starts transparent, which is what RLE skips and drops leave behind.
    Bitmap bitmap(info->width, info->height);
    bool rle = info->compression == kRle8 || info->compression == kRle4;
    bool ok =
        rle ? RleDecoder(data, *info, bitmap).run() : decode_uncompressed(data, *info, bitmap);
    if (!ok) {
        return std::nullopt;
    }
    if (!rle) {
        // Run-length output comes only from the opaque palette, so it needs no alpha pass.
        finish_alpha(bitmap);
    }
    Picture picture;
    // The result is a single frame holding the bitmap, with 0 in its second field.
    picture.frames.push_back({std::move(bitmap), 0});
    return picture;
}

} // namespace platform
