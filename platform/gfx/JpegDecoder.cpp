#include "platform/gfx/ImageCodecs.h"

#include <csetjmp>
#include <cstdio>
#include <jerror.h>
#include <jpeglib.h>
#include <new>

// JPEG through libjpeg-turbo. libjpeg reports fatal errors through a callback that must not
// return; ours jumps back to the decoder, whose objects with destructors all exist before the
// jump target, so nothing is skipped by the jump.
namespace platform {

namespace {

// A progressive file with thousands of tiny scans costs minutes of work; real files have a few.
constexpr int kMaxScans = 500;
constexpr long kMaxMemory = 512L * 1024 * 1024;

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

[[noreturn]] void fail(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

// Warnings are about damaged data; a file that ends early is refused as damaged, other slips
// (such as stray bytes between markers) are tolerated as other viewers do.
void on_message(j_common_ptr info, int level) {
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) {
        fail(info);
    }
}

void on_progress(j_common_ptr info) {
    if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMaxScans) {
        fail(info);
    }
}

// Adobe files store CMYK inverted, which is what the plain multiplication expects.
void cmyk_row(const JSAMPLE* in, Pixel* out, int width, bool inverted) {
    for (int x = 0; x < width; ++x, in += 4) {
        uint32_t c = inverted ? in[0] : 255 - in[0];
        uint32_t m = inverted ? in[1] : 255 - in[1];
        uint32_t y = inverted ? in[2] : 255 - in[2];
        uint32_t k = inverted ? in[3] : 255 - in[3];
        out[x] =
            0xFF000000u | (mul_div255(c, k) << 16) | (mul_div255(m, k) << 8) | mul_div255(y, k);
    }
}

void read_rows(jpeg_decompress_struct& info, Bitmap& bitmap, std::vector<JSAMPLE>& buffer) {
    bool cmyk = info.out_color_space == JCS_CMYK;
    while (info.output_scanline < info.output_height) {
        int y = static_cast<int>(info.output_scanline);
        JSAMPROW row = cmyk ? buffer.data() : reinterpret_cast<JSAMPROW>(bitmap.row(y));
        if (jpeg_read_scanlines(&info, &row, 1) != 1) {
            fail(reinterpret_cast<j_common_ptr>(&info));
        }
        if (cmyk) {
            cmyk_row(buffer.data(), bitmap.row(y), bitmap.width(), info.saw_Adobe_marker);
        }
    }
}

void prepare(jpeg_decompress_struct& info, ErrorManager& errors) {
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = fail;
    errors.base.emit_message = on_message;
    jpeg_create_decompress(&info);
    info.mem->max_memory_to_use = kMaxMemory;
}

} // namespace

std::optional<Picture> decode_jpeg(std::span<const uint8_t> data) {
    jpeg_decompress_struct info;
    ErrorManager errors;
    jpeg_progress_mgr progress{};
    Bitmap bitmap;
    std::vector<JSAMPLE> buffer;
    prepare(info, errors);
    if (setjmp(errors.jump) != 0) {
        jpeg_destroy_decompress(&info);
        return std::nullopt;
    }
    progress.progress_monitor = on_progress;
    info.progress = &progress;
    jpeg_mem_src(&info, data.data(), static_cast<unsigned long>(data.size()));
    jpeg_read_header(&info, TRUE);
    if (!picture_size_allowed(info.image_width, info.image_height)) {
        fail(reinterpret_cast<j_common_ptr>(&info));
    }
    bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA;
    jpeg_start_decompress(&info);
    try {
        bitmap = Bitmap(static_cast<int>(info.output_width), static_cast<int>(info.output_height));
        buffer.resize(cmyk ? static_cast<size_t>(info.output_width) * 4 : 0);
    } catch (const std::bad_alloc&) {
        // The caller takes it as a damaged picture; the decoder's own memory goes first.
        jpeg_destroy_decompress(&info);
        throw;
    }
    read_rows(info, bitmap, buffer);
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    Picture picture;
    picture.frames.push_back({std::move(bitmap), 0});
    return picture;
}

} // namespace platform
