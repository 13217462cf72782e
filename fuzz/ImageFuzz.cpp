// One fuzz entry for every picture format; IMAGE_DECODER names the decoder under test. Each
// decoded frame also goes through the mask-region and scaling code that pictures feed.
#include "platform/gfx/Canvas.h"
#include "platform/gfx/ImageCodecs.h"
#include "platform/gfx/MaskRegion.h"

#include <cstddef>
#include <cstdint>
#include <vector>
#include <zlib.h>

namespace {

// Mutations almost always break a PNG chunk's checksum, which stops decoding at once; the checksums
// are set right so that the mutated contents reach the decoder.
std::vector<uint8_t> with_chunk_checksums(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    size_t at = 8;
    while (at + 12 <= bytes.size()) {
        size_t length = (size_t{bytes[at]} << 24) | (bytes[at + 1] << 16) | (bytes[at + 2] << 8) |
                        bytes[at + 3];
        if (length > bytes.size() - at - 12) {
            break;
        }
        uLong crc = crc32(0, bytes.data() + at + 4, static_cast<uInt>(length + 4));
        for (int i = 0; i < 4; ++i) {
            bytes[at + 8 + length + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
        }
        at += length + 12;
    }
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes =
        FIX_CHECKSUMS ? with_chunk_checksums(data, size) : std::vector<uint8_t>(data, data + size);
    std::optional<platform::Picture> picture = platform::IMAGE_DECODER(bytes);
    // Large pictures only cost time here; the decoder's own limits are what they test.
    if (!picture || picture->size().width > 1024 || picture->size().height > 1024) {
        return 0;
    }
    platform::Bitmap thumbnail(16, 16);
    platform::Canvas canvas(thumbnail);
    for (const platform::Picture::Frame& frame : picture->frames) {
        canvas.stretch(frame.bitmap, frame.bitmap.bounds(), thumbnail.bounds(), true);
    }
    platform::region_from_mask(picture->first());
    return 0;
}
