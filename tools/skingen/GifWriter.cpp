/*
 * Encodes same-sized frames as an endlessly looping GIF held in memory. EncodeLoopingGif collects
 * up to 256 colours in first-seen order, builds one global table from them, and writes the screen
 * descriptor and the looping extension. It then writes each frame with its delay and its pixels
 * mapped to table indices. giflib writes through WriteToVector, which appends to the vector passed
 * as user data.
 */
#include "tools/skingen/GifWriter.h"

#include <algorithm>
#include <gif_lib.h>
#include <map>

namespace skingen {
namespace {

using Rgb = uint32_t; // 0xRRGGBB

Rgb RgbOf(platform::Pixel pixel) {
    const platform::Color color = platform::to_color(pixel);
    return (uint32_t{color.r} << 16) | (uint32_t{color.g} << 8) | color.b;
}

// Unweighted squared distance: pure red against black gives 255² = 65025.
int Distance(Rgb a, Rgb b) {
    int sum = 0;
    for (int shift : {0, 8, 16}) {
        const int delta =
            static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        sum += delta * delta;
    }
    return sum;
}

// The colours of all frames, first seen first, at most 256.
std::vector<Rgb> CollectPalette(std::span<const GifFrame> frames) {
    std::vector<Rgb> palette;
    std::map<Rgb, bool> seen;
    for (const GifFrame& frame : frames) {
        for (platform::Pixel pixel : frame.bitmap->pixels()) {
            const Rgb rgb = RgbOf(pixel);
            // The size test comes first, so once the table is full the map is left alone. Later
            // colours fall to IndexOf's nearest match.
            if (palette.size() < 256 && seen.emplace(rgb, true).second) {
                palette.push_back(rgb);
            }
        }
    }
    return palette;
}

// An exact hit returns its position. Otherwise it returns the smallest Distance, taking the first
// entry on a tie. Positions stay below 256, so the byte cast holds.
GifByteType IndexOf(Rgb rgb, const std::vector<Rgb>& palette) {
    const auto exact = std::find(palette.begin(), palette.end(), rgb);
    if (exact != palette.end()) {
        return static_cast<GifByteType>(exact - palette.begin());
    }
    const auto nearest = std::min_element(palette.begin(), palette.end(), [&](Rgb a, Rgb b) {
        return Distance(a, rgb) < Distance(b, rgb);
    });
    return static_cast<GifByteType>(nearest - palette.begin());
}

int WriteToVector(GifFileType* gif, const GifByteType* data, int length) {
    auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
    out->insert(out->end(), data, data + length);
    return length;
}

// Always 256 entries with the unused ones black, matching the 8-bit colour resolution given to the
// screen descriptor.
ColorMapObject* MakeColorMap(const std::vector<Rgb>& palette) {
    std::vector<GifColorType> colors(256, GifColorType{0, 0, 0});
    for (size_t i = 0; i < palette.size(); ++i) {
        colors[i] = {static_cast<GifByteType>(palette[i] >> 16),
                     static_cast<GifByteType>(palette[i] >> 8),
                     static_cast<GifByteType>(palette[i])};
    }
    return GifMakeMapObject(256, colors.data());
}

// The looping application extension: the 11-byte identifier, then a data block whose loop count of
// zero means repeat without end.
void PutLoopForever(GifFileType* gif) {
    const uint8_t loops[] = {1, 0, 0};
    EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE);
    EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0");
    EGifPutExtensionBlock(gif, 3, loops);
    EGifPutExtensionTrailer(gif);
}

void PutFrame(GifFileType* gif, const GifFrame& frame, const std::vector<Rgb>& palette) {
    // The delay is truncated to hundredths, so 95 ms becomes 9. There is no transparent index or
    // disposal, so each frame fully covers the last.
    GraphicsControlBlock control{DISPOSE_DO_NOT, false, frame.delay_ms / 10, NO_TRANSPARENT_COLOR};
    GifByteType extension[4];
    const size_t length = EGifGCBToExtension(&control, extension);
    EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension);
    const platform::Bitmap& bitmap = *frame.bitmap;
    EGifPutImageDesc(gif, 0, 0, bitmap.width(), bitmap.height(), false, nullptr);
    std::vector<GifPixelType> line(static_cast<size_t>(bitmap.width()));
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x) {
            line[static_cast<size_t>(x)] = IndexOf(RgbOf(bitmap.pixel(x, y)), palette);
        }
        EGifPutLine(gif, line.data(), bitmap.width());
    }
}

bool SameSize(std::span<const GifFrame> frames) {
    return std::all_of(frames.begin(), frames.end(), [&](const GifFrame& frame) {
        return frame.bitmap->size() == frames.front().bitmap->size();
    });
}

} // namespace

std::vector<uint8_t> EncodeLoopingGif(std::span<const GifFrame> frames) {
    // Checked before anything is opened, so nothing needs closing on this path.
    if (frames.empty() || !SameSize(frames)) {
        return {};
    }
    std::vector<uint8_t> out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, WriteToVector, &error);
    if (gif == nullptr) {
        return {};
    }
    const std::vector<Rgb> palette = CollectPalette(frames);
    ColorMapObject* map = MakeColorMap(palette);
    EGifSetGifVersion(gif, true);
    const platform::Size size = frames.front().bitmap->size();
    EGifPutScreenDesc(gif, size.width, size.height, 8, 0, map);
    PutLoopForever(gif);
    for (const GifFrame& frame : frames) {
        PutFrame(gif, frame, palette);
    }
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return out;
}

} // namespace skingen
