/*
 * Builds BMP, GIF and JPEG files in memory for the decoder tests. make_bmp writes the 14-byte file
 * header itself, takes the info header from put_info_header, and then appends the palette and the
 * pixel bytes unchanged. make_gif drives giflib's encoder through a callback that appends to a
 * vector, writing the screen, an optional loop block and then each frame in turn. make_jpeg and
 * make_cmyk_jpeg share compress, which feeds libjpeg one row at a time through a callable. Nothing
 * is checked, so a test gets exactly the bytes its arguments describe.
 */
#include "ImageFixtures.h"

#include <cstdio>
#include <cstring>
#include <gif_lib.h>
#include <jpeglib.h>
#include <stdexcept>

namespace fixtures {

namespace {

// Little-endian, as BMP and GIF store integers; only the low 16 bits of v are written.
void put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// A 12-byte core header has 16-bit width and height and stops after the bit depth. Any other size
// gets the 40-byte layout: the image size is taken from the pixel bytes, and used gives the
// colours-used field.
void put_info_header(std::vector<uint8_t>& out, const BmpLayout& layout, uint32_t used) {
    put32(out, layout.header_size);
    if (layout.header_size == 12) {
        put16(out, layout.width);
        put16(out, layout.height);
        put16(out, 1);
        put16(out, layout.bits);
        return;
    }
    put32(out, layout.width);
    put32(out, layout.height);
    put16(out, 1);
    put16(out, layout.bits);
    put32(out, layout.compression);
    put32(out, static_cast<uint32_t>(layout.pixels.size()));
    put32(out, 2835);
    put32(out, 2835);
    put32(out, used);
    put32(out, 0);
    // Masks sit inside headers larger than 40 bytes and right after a 40-byte one.
    for (uint32_t mask : layout.masks) {
        put32(out, mask);
    }
    // Pads a larger declared header, such as 124, with zeros after the masks so the palette starts
    // where the size field says; a 40-byte header with three masks stays at 52 bytes.
    if (out.size() < static_cast<size_t>(layout.header_size)) {
        out.resize(layout.header_size, 0);
    }
}

} // namespace

std::vector<uint8_t> make_bmp(const BmpLayout& layout) {
    std::vector<uint8_t> header;
    put_info_header(header, layout, static_cast<uint32_t>(layout.palette.size()));
    std::vector<uint8_t> palette;
    // Entries are 0x00RRGGBB, stored blue, green, red; only the 12-byte header uses three-byte
    // entries, all others add a zero fourth byte.
    for (uint32_t c : layout.palette) {
        palette.push_back(static_cast<uint8_t>(c));
        palette.push_back(static_cast<uint8_t>(c >> 8));
        palette.push_back(static_cast<uint8_t>(c >> 16));
        if (layout.header_size != 12) {
            palette.push_back(0);
        }
    }
    // Pixels follow the file header, info header and palette: a 40-byte header with a five-colour
    // palette gives 14 + 40 + 20 = 74.
    size_t offset = 14 + header.size() + palette.size();
    std::vector<uint8_t> file{'B', 'M'};
    put32(file, static_cast<uint32_t>(offset + layout.pixels.size()));
    put32(file, 0);
    put32(file, static_cast<uint32_t>(offset));
    file.insert(file.end(), header.begin(), header.end());
    file.insert(file.end(), palette.begin(), palette.end());
    file.insert(file.end(), layout.pixels.begin(), layout.pixels.end());
    return file;
}

namespace {

// Appends to the vector given to EGifOpen and reports every byte as written.
int write_memory(GifFileType* gif, const GifByteType* data, int length) {
    auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
    out->insert(out->end(), data, data + length);
    return length;
}

// NETSCAPE2.0 application extension whose data sub-block is 1 followed by the loop count low byte
// first, so loops 3 gives {1, 3, 0}.
void put_loop_block(GifFileType* gif, int loops) {
    const uint8_t count[] = {1, static_cast<uint8_t>(loops), static_cast<uint8_t>(loops >> 8)};
    EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE);
    EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0");
    EGifPutExtensionBlock(gif, 3, count);
    EGifPutExtensionTrailer(gif);
}

void put_frame(GifFileType* gif, const GifFrame& frame) {
    // Disposal mode, user-input flag, delay in hundredths of a second, and transparent index,
    // where -1 means none.
    GraphicsControlBlock control{frame.disposal, false, frame.delay_cs, frame.transparent};
    GifByteType extension[4];
    size_t length = EGifGCBToExtension(&control, extension);
    EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension);
    // Not interlaced and without a local colour table, so the global four-colour table applies.
    EGifPutImageDesc(gif, frame.left, frame.top, frame.width, frame.height, false, nullptr);
    std::vector<GifPixelType> indices(frame.indices.begin(), frame.indices.end());
    for (int y = 0; y < frame.height; ++y) {
        // Row y starts at y * width, so indices must hold at least width * height entries.
        EGifPutLine(gif, indices.data() + static_cast<size_t>(y) * frame.width, frame.width);
    }
}

} // namespace

std::vector<uint8_t> make_gif(int width, int height, const std::vector<GifFrame>& frames,
                              int loops) {
    std::vector<uint8_t> out;
    int error = 0;
    // UserData becomes &out, which write_memory fills; error codes are not checked.
    GifFileType* gif = EGifOpen(&out, write_memory, &error);
    const GifColorType colors[] = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    ColorMapObject* map = GifMakeMapObject(4, colors);
    // Selects GIF89a, which the graphics control and application extensions need.
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, width, height, 2, 0, map);
    // The loop block must precede the first frame.
    if (loops >= 0) {
        put_loop_block(gif, loops);
    }
    for (const GifFrame& frame : frames) {
        put_frame(gif, frame);
    }
    // Writes the trailer and releases gif.
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return out;
}

namespace {

// Compresses rows of samples in the given colour space and returns the file.
template <typename RowOf>
std::vector<uint8_t> compress(int width, int height, J_COLOR_SPACE space, int quality,
                              RowOf row_of) {
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates buffer and sets size when compression finishes; the bytes are copied out
    // and the buffer released with free.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 4;
    info.in_color_space = space;
    // The defaults depend on in_color_space, so it must be set first; the quality call then
    // replaces the tables, TRUE keeping them baseline.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    for (int y = 0; y < height; ++y) {
        JSAMPROW row = row_of(y);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::vector<uint8_t> result(buffer, buffer + size);
    std::free(buffer);
    return result;
}

} // namespace

std::vector<uint8_t> make_jpeg(const platform::Bitmap& bitmap, int quality) {
    return compress(bitmap.width(), bitmap.height(), JCS_EXT_BGRA, quality, [&](int y) {
        // libjpeg's row type is non-const, hence the cast; each Pixel row is read as BGRA bytes.
        return reinterpret_cast<JSAMPROW>(const_cast<platform::Pixel*>(bitmap.row(y)));
    });
}

std::vector<uint8_t> make_cmyk_jpeg(int width, int height, const uint8_t (&cmyk)[4]) {
    std::vector<JSAMPLE> row;
    for (int x = 0; x < width; ++x) {
        // One row of width copies of the samples, passed again for every scanline, so the picture
        // is a single colour.
        row.insert(row.end(), cmyk, cmyk + 4);
    }
    return compress(width, height, JCS_CMYK, 95, [&](int) { return row.data(); });
}

} // namespace fixtures
