/*
 * Tests picture decoding for BMP, PNG, JPEG and GIF. Valid files from the fixtures or encode_png
 * must decode to known pixels, and cut, flipped or oversized ones must give no picture. Colours
 * are compared through describe, so a failing case prints every pixel as hex. Later tests load
 * from files: UTF-16 names, detection by content rather than extension, refusal of FIFOs and
 * folders, and decoding under a memory limit in a child process.
 */
#include "ImageFixtures.h"
#include "platform/base/Path.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/ImageCodecs.h"
#include "platform/gfx/PictureLoading.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

using namespace platform;
using fixtures::BmpLayout;
using fixtures::GifFrame;

namespace {

constexpr Color R = rgb(255, 0, 0);
constexpr Color G = rgb(0, 255, 0);
constexpr Color B = rgb(0, 0, 255);
constexpr Color W = rgb(255, 255, 255);
constexpr Color K = rgb(0, 0, 0);
// All four components zero; decoded transparent pixels are expected to equal it.
constexpr Color None = {0, 0, 0, 0};

// Palette K R G B W, so that indices 0..4 name those colours.
const std::vector<uint32_t> kPalette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
// The 3 x 2 picture most cases encode: top row R G B, bottom row W K R.
const std::vector<Color> kPicture = {R, G, B, W, K, R};
// The JPEG baseline start-of-frame marker, searched for to reach the frame header.
const std::vector<uint8_t> kSof0 = {0xFF, 0xC0};

// Big-endian, as PNG stores integers; at + 4 must not exceed the size.
void set_be32(std::vector<uint8_t>& data, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        data[at + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
    }
}

// Row by row from the top, the order kPicture is written in.
std::vector<Color> colours_of(const Bitmap& bitmap) {
    std::vector<Color> result;
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x) {
            result.push_back(bitmap.color_at(x, y));
        }
    }
    return result;
}

// One "rrggbb/aa " group per pixel, so a mismatch shows which pixel differs.
std::string describe(const std::vector<Color>& colours) {
    std::string text;
    for (Color c : colours) {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%02x%02x%02x/%02x ", c.r, c.g, c.b, c.a);
        text += buffer;
    }
    return text;
}

struct BmpCase {
    const char* name;
    BmpLayout layout;
    std::vector<Color> expected = kPicture;
};

// In 8-bit RLE, {1, 4}, {1, 0} and {1, 1} draw one W, K and R each, and {0, 0} ends the row. {0,
// 3, 1, 2, 3, 0} is an absolute run of three indices padded to even length, and {0, 1} ends the
// picture. The 32-bit case with unused alpha has every alpha byte 0 yet expects opaque colours. In
// the case with alpha, the black pixel has alpha 0 and must come out as None.
std::vector<BmpCase> bmp_cases() {
    // Rows are stored bottom first unless the height is negative, and each is padded to four
    // bytes. In 8-bit, {4, 0, 1, 0} is W K R plus a pad byte, and {1, 2, 3, 0} is R G B. In
    // 24-bit, a row is 9 bytes in blue, green, red order plus 3 pad bytes; the second 24-bit case
    // has 21 bytes. In 1-bit, 0x40 reads bits 0, 1, 0, that is K W K.
    return {
        {"8-bit bottom-up", {.bits = 8, .palette = kPalette, .pixels = {4, 0, 1, 0, 1, 2, 3, 0}}},
        {"8-bit top-down",
         {.height = -2, .bits = 8, .palette = kPalette, .pixels = {1, 2, 3, 0, 4, 0, 1, 0}}},
        {"4-bit", {.bits = 4, .palette = kPalette, .pixels = {0x40, 0x10, 0, 0, 0x12, 0x30, 0, 0}}},
        {"1-bit",
         {.bits = 1, .palette = {0x000000, 0xFFFFFF}, .pixels = {0x40, 0, 0, 0, 0xA0, 0, 0, 0}},
         {W, K, W, K, W, K}},
        {"24-bit", {.pixels = {0xFF, 0xFF, 0xFF, 0, 0,    0, 0,    0, 0xFF, 0, 0, 0,
                               0,    0,    0xFF, 0, 0xFF, 0, 0xFF, 0, 0,    0, 0, 0}}},
        {"24-bit without the last row's padding",
         {.pixels = {0xFF, 0xFF, 0xFF, 0,    0, 0,    0, 0,    0xFF, 0, 0,
                     0,    0,    0,    0xFF, 0, 0xFF, 0, 0xFF, 0,    0}}},
        {"32-bit with unused alpha",
         {.bits = 32, .pixels = {0xFF, 0xFF, 0xFF, 0, 0, 0,    0, 0, 0,    0, 0xFF, 0,
                                 0,    0,    0xFF, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0,    0}}},
        {"32-bit with alpha",
         {.bits = 32, .pixels = {0xFF, 0xFF, 0xFF, 0xFF, 0, 0,    0, 0,    0,    0, 0xFF, 0xFF,
                                 0,    0,    0xFF, 0x80, 0, 0xFF, 0, 0xFF, 0xFF, 0, 0,    0xFF}},
         {R.with_alpha(0x80), G, B, W, None, R}},
        {"16-bit 5-5-5",
         {.bits = 16,
          .pixels = {0xFF, 0x7F, 0, 0, 0, 0x7C, 0, 0, 0, 0x7C, 0xE0, 0x03, 0x1F, 0, 0, 0}}},
        {"16-bit 5-6-5 bit fields",
         {.bits = 16,
          .compression = 3,
          .masks = {0xF800, 0x07E0, 0x001F},
          .pixels = {0xFF, 0xFF, 0, 0, 0, 0xF8, 0, 0, 0, 0xF8, 0xE0, 0x07, 0x1F, 0, 0, 0}}},
        {"32-bit bit fields in a 124-byte header",
         {.header_size = 124,
          .bits = 32,
          .compression = 3,
          .masks = {0x000000FF, 0x0000FF00, 0x00FF0000, 0},
          .pixels = {0xFF, 0xFF, 0xFF, 0, 0, 0,    0, 0, 0xFF, 0, 0,    0,
                     0xFF, 0,    0,    0, 0, 0xFF, 0, 0, 0,    0, 0xFF, 0}}},
        {"8-bit RLE",
         {.bits = 8,
          .compression = 1,
          .palette = kPalette,
          .pixels = {1, 4, 1, 0, 1, 1, 0, 0, 0, 3, 1, 2, 3, 0, 0, 1}}},
        {"4-bit RLE",
         {.bits = 4,
          .compression = 2,
          .palette = kPalette,
          .pixels = {1, 0x40, 1, 0x00, 1, 0x10, 0, 0, 0, 3, 0x12, 0x30, 0, 1}}},
        {"12-byte core header",
         {.header_size = 12, .bits = 8, .palette = kPalette, .pixels = {4, 0, 1, 0, 1, 2, 3, 0}}},
    };
}

TEST(PictureDecoding, BmpVariantsDecodeToTheSamePixels) {
    for (const BmpCase& c : bmp_cases()) {
        // decode_picture must recognise BMP from the data alone.
        std::optional<Picture> picture = decode_picture(fixtures::make_bmp(c.layout));
        ASSERT_TRUE(picture) << c.name;
        EXPECT_EQ(picture->size(), (Size{3, 2})) << c.name;
        EXPECT_EQ(describe(colours_of(picture->first())), describe(c.expected)) << c.name;
    }
}

TEST(PictureDecoding, RleSkipsLeaveTransparentPixels) {
    // A jump of (2, 0) over the first two pixels of the bottom row, then end of picture.
    BmpLayout layout{
        .bits = 8, .compression = 1, .palette = kPalette, .pixels = {0, 2, 2, 0, 1, 4, 0, 1}};
    // After the jump, {1, 4} draws one W at x = 2 of the bottom row and {0, 1} ends the picture.
    // Every pixel not drawn, the whole top row included, is expected to be None.
    std::optional<Picture> picture = decode_bmp(fixtures::make_bmp(layout));
    ASSERT_TRUE(picture);
    EXPECT_EQ(describe(colours_of(picture->first())), describe({None, None, None, None, None, W}));
}

// Each entry spoils a valid 24-bit picture in one way.
TEST(PictureDecoding, DamagedBmpIsNoPicture) {
    // 24 bytes are exactly two 12-byte padded rows, and the assertion proves the base valid, so
    // each failure below comes from its one change.
    BmpLayout good{.pixels = std::vector<uint8_t>(24, 0x40)};
    ASSERT_TRUE(decode_bmp(fixtures::make_bmp(good)));
    std::vector<std::pair<const char*, std::vector<uint8_t>>> damaged;
    auto variant = [&](const char* name, auto change) {
        BmpLayout layout = good;
        change(layout);
        damaged.emplace_back(name, fixtures::make_bmp(layout));
    };
    variant("pixels cut short", [](BmpLayout& s) { s.pixels.resize(10); });
    variant("absurd width", [](BmpLayout& s) { s.width = 1'000'000; });
    variant("zero height", [](BmpLayout& s) { s.height = 0; });
    variant("unsupported depth", [](BmpLayout& s) { s.bits = 2; });
    // With colours used 0, an 8-bit picture implies a 256-entry palette, but the file ends right
    // after the header.
    variant("palette beyond the file", [](BmpLayout& s) {
        s.bits = 8;
        s.pixels.clear();
        s.palette = {};
    });
    // Three pixels of index 1, end of row, then a lone byte and no end-of-picture code.
    variant("RLE without its end", [](BmpLayout& s) {
        s.bits = 8;
        s.compression = 1;
        s.pixels = {3, 1, 0, 0, 2};
    });
    std::vector<uint8_t> header_only = fixtures::make_bmp(good);
    // The 14-byte file header plus only 6 bytes of the info header.
    header_only.resize(20);
    damaged.emplace_back("cut in the header", header_only);
    std::vector<uint8_t> long_header = fixtures::make_bmp(good);
    // The size is the little-endian field at bytes 14 to 17; its second byte adds 0x10 * 256 to
    // 40.
    long_header[15] = 0x10; // header size 4136
    damaged.emplace_back("header size beyond the file", long_header);
    std::vector<uint8_t> bad_offset = fixtures::make_bmp(good);
    // Bytes 10 and 11 are the low half of the pixel offset, now at least 0xFFF0 = 65520.
    bad_offset[10] = 0xF0;
    bad_offset[11] = 0xFF;
    damaged.emplace_back("pixel offset beyond the file", bad_offset);
    for (const auto& [name, data] : damaged) {
        EXPECT_FALSE(decode_picture(data)) << name;
    }
}

TEST(PictureDecoding, PngRoundTripKeepsColoursAndAlpha) {
    Bitmap bitmap(3, 2);
    // Partial and full transparency must come back equal to the source bitmap.
    std::vector<Color> colours = {R, G.with_alpha(128), B, W, None, Color{10, 20, 30, 200}};
    for (size_t i = 0; i < colours.size(); ++i) {
        bitmap.set_pixel(static_cast<int>(i % 3), static_cast<int>(i / 3), to_pixel(colours[i]));
    }
    std::vector<uint8_t> png = encode_png(bitmap);
    std::optional<Picture> picture = decode_picture(png);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->first(), bitmap);
}

// Left half red, right half blue. Row 8 is sampled at x = 2 and x = 13, away from the edge at x =
// 8, allowing 12 per channel for lossy compression.
TEST(PictureDecoding, JpegDecodesCloseToItsSource) {
    Bitmap source(16, 16, R);
    Canvas(source).fill({8, 0, 16, 16}, B);
    std::optional<Picture> picture = decode_picture(fixtures::make_jpeg(source));
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->size(), (Size{16, 16}));
    for (auto [x, expected] : {std::pair{2, R}, std::pair{13, B}}) {
        Color c = picture->first().color_at(x, 8);
        EXPECT_NEAR(c.r, expected.r, 12);
        EXPECT_NEAR(c.g, expected.g, 12);
        EXPECT_NEAR(c.b, expected.b, 12);
        EXPECT_EQ(c.a, 255);
    }
}

TEST(PictureDecoding, CmykJpegBecomesRgb) {
    const uint8_t red_ink[4] = {255, 0, 0, 255}; // inverted: magenta and yellow at full
    std::optional<Picture> picture = decode_picture(fixtures::make_cmyk_jpeg(8, 8, red_ink));
    ASSERT_TRUE(picture);
    Color c = picture->first().color_at(4, 4);
    // Inverted 255, 0, 0, 255 means no cyan and no black, so nearly pure red must result.
    EXPECT_GE(c.r, 250);
    EXPECT_LE(c.g, 5);
    EXPECT_LE(c.b, 5);
}

TEST(PictureDecoding, DamagedPngJpegAndGifAreNoPicture) {
    std::vector<uint8_t> png = encode_png(Bitmap(8, 8, R));
    std::vector<uint8_t> jpeg = fixtures::make_jpeg(Bitmap(32, 32, G));
    std::vector<uint8_t> gif = fixtures::make_gif(
        4, 4, {{.width = 4, .height = 4, .indices = std::vector<uint8_t>(16, 1)}});
    auto cut = [](std::vector<uint8_t> data, size_t size) {
        data.resize(size);
        return data;
    };
    auto flip = [](std::vector<uint8_t> data, size_t at) {
        data[at] ^= 0xFF;
        return data;
    };
    // Byte 29 is the first byte of the IHDR checksum, after 8 signature bytes, 4 length bytes, 4
    // type bytes and 13 data bytes. Cutting the GIF to 8 bytes keeps the signature and only the
    // screen width. Four JPEG bytes hold the start-of-image marker and two more.
    std::vector<std::pair<const char*, std::vector<uint8_t>>> damaged = {
        {"png cut in its data", cut(png, png.size() - 20)},
        {"png with a broken header checksum", flip(png, 29)},
        {"jpeg cut in its data", cut(jpeg, jpeg.size() / 2)},
        {"jpeg cut after its signature", cut(jpeg, 4)},
        {"gif cut in its first frame", cut(gif, gif.size() - 6)},
        {"gif cut in its screen descriptor", cut(gif, 8)},
        {"unknown signature", {'X', 'Y', 'Z', 0, 1, 2, 3}},
        {"nothing", {}},
    };
    for (const auto& [name, data] : damaged) {
        EXPECT_FALSE(decode_picture(data)) << name;
    }
}

// Headers that promise 20000 x 20000 pixels (400 million) in a few bytes.
TEST(PictureDecoding, AbsurdDimensionsAreRefusedBeforeDecoding) {
    std::vector<uint8_t> png = encode_png(Bitmap(1, 1, R));
    set_be32(png, 16, 20000); // IHDR width and height, then its checksum
    set_be32(png, 20, 20000);
    // The checksum covers the type and the 13 data bytes, 17 bytes from offset 12, so only the
    // sizes are implausible.
    set_be32(png, 29, static_cast<uint32_t>(crc32(0, png.data() + 12, 17)));

    std::vector<uint8_t> gif = fixtures::make_gif(
        4, 4, {{.width = 4, .height = 4, .indices = std::vector<uint8_t>(16, 1)}});
    gif[6] = gif[8] = 0x20; // screen 20000 x 20000 (0x4E20)
    gif[7] = gif[9] = 0x4E;

    std::vector<uint8_t> jpeg = fixtures::make_jpeg(Bitmap(1, 1, R));
    // After the marker come a two-byte length, a precision byte, then height at at + 5 and width
    // at at + 7, each big-endian.
    auto frame = std::search(jpeg.begin(), jpeg.end(), kSof0.begin(), kSof0.end());
    ASSERT_NE(frame, jpeg.end());
    size_t at = static_cast<size_t>(frame - jpeg.begin());
    jpeg[at + 5] = jpeg[at + 7] = 0x4E; // height and width
    jpeg[at + 6] = jpeg[at + 8] = 0x20;

    // No pixel bytes at all, so the size must be refused from the header alone.
    BmpLayout bmp{.width = 20000, .height = 20000};
    for (const auto& data : {png, gif, jpeg, fixtures::make_bmp(bmp)}) {
        // The message shows the first four bytes, the format's signature.
        EXPECT_FALSE(decode_picture(data)) << std::string(data.begin(), data.begin() + 4);
    }
}

TEST(PictureDecoding, GifFramesAreComposedWithTheirDisposalAndDelays) {
    // Frame 1: the whole 4 x 4 screen red, cleared to the background afterwards.
    // Frame 2: a 2 x 2 green square at (1, 1) whose last pixel (index 0) is transparent.
    std::vector<GifFrame> frames = {
        {.width = 4,
         .height = 4,
         .indices = std::vector<uint8_t>(16, 1),
         .delay_cs = 20,
         .disposal = 2},
        {.left = 1,
         .top = 1,
         .width = 2,
         .height = 2,
         .indices = {2, 2, 2, 0},
         .delay_cs = 50,
         .transparent = 0},
    };
    // Delays are given in hundredths of a second and expected in milliseconds: 20 gives 200.
    std::optional<Picture> picture = decode_picture(fixtures::make_gif(4, 4, frames, 0));
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->frames.size(), 2u);
    EXPECT_EQ(picture->frames[0].delay_ms, 200);
    EXPECT_EQ(picture->frames[1].delay_ms, 500);
    EXPECT_EQ(picture->loop_count, 0);
    EXPECT_EQ(picture->frames[0].bitmap, Bitmap(4, 4, R));
    // Frame 1 is disposed to the background, so frame 2 starts from a transparent canvas. Green
    // lands at (1, 1), (2, 1) and (1, 2), indices y * 4 + x = 5, 6 and 9. (2, 2) holds the
    // transparent index and stays None.
    std::vector<Color> second(16, None);
    second[5] = second[6] = second[9] = G;
    EXPECT_EQ(describe(colours_of(picture->frames[1].bitmap)), describe(second));
}

TEST(PictureDecoding, GifRestoresThePreviousCanvasAndKeepsUndisposedFrames) {
    std::vector<GifFrame> frames = {
        {.width = 2, .height = 1, .indices = {1, 1}, .delay_cs = 10},
        {.width = 1, .height = 1, .indices = {3}, .delay_cs = 1, .disposal = 3},
        {.left = 1, .width = 1, .height = 1, .indices = {2}, .delay_cs = 0},
    };
    // Each frame's bitmap is the screen after drawing it: both pixels red, then (0, 0) blue with
    // disposal 3 (restore previous), then (1, 0) green over the restored canvas.
    std::optional<Picture> picture = decode_picture(fixtures::make_gif(2, 1, frames, 3));
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->frames.size(), 3u);
    EXPECT_EQ(picture->loop_count, 3);
    EXPECT_EQ(describe(colours_of(picture->frames[1].bitmap)), describe({B, R}));
    // The blue pixel was drawn over red and asked to be undone.
    EXPECT_EQ(describe(colours_of(picture->frames[2].bitmap)), describe({R, G}));
    // Delays of 0 and 10 ms play at 100 ms, as viewers show them.
    EXPECT_EQ(picture->frames[0].delay_ms, 100);
    EXPECT_EQ(picture->frames[1].delay_ms, 100);
    EXPECT_EQ(picture->frames[2].delay_ms, 100);
}

TEST(PictureDecoding, GifCutInALaterFrameKeepsTheFramesBefore) {
    std::vector<GifFrame> frames = {
        {.width = 4, .height = 4, .indices = std::vector<uint8_t>(16, 1), .delay_cs = 20},
        {.width = 4, .height = 4, .indices = std::vector<uint8_t>(16, 2), .delay_cs = 20},
    };
    std::vector<uint8_t> gif = fixtures::make_gif(4, 4, frames);
    // Six bytes off the end cut into the second frame; the complete first frame must still be
    // returned.
    gif.resize(gif.size() - 6);
    std::optional<Picture> picture = decode_picture(gif);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->frames.size(), 1u);
}

TEST(PictureDecoding, LoadsFromAUtf16PathWhateverTheExtension) {
    // The process id keeps concurrent runs from sharing the folder.
    auto folder = std::filesystem::temp_directory_path() / ("gfx-test-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    // Latin and CJK letters must survive conversion from UTF-16 to the native name.
    std::u16string path = path::join(path::from_native(folder.string()), u"Bild ä日.bmp");
    Bitmap bitmap(5, 3, B);
    bitmap.set_pixel(4, 2, to_pixel(R));
    ASSERT_TRUE(save_png(bitmap, path)); // PNG data under a ".bmp" name
    EXPECT_EQ(load_bitmap(path), bitmap);
    // A missing file gives an empty bitmap.
    EXPECT_TRUE(load_bitmap(path + u"missing").is_empty());
    // A path beneath a regular file has no folder to save into.
    EXPECT_FALSE(save_png(bitmap, path::join(path, u"not-a-folder.png")));
    std::filesystem::remove_all(folder);
}

// Picture names come from files users and other programs write: a FIFO or a folder under a
// picture's name is no picture, and reading it never waits for a writer.
TEST(PictureDecoding, OnlyRegularFilesAreReadAsPictures) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("gfx-kinds-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder / "folder.png");
    ASSERT_EQ(::mkfifo((folder / "fifo.png").c_str(), 0600), 0);
    for (const char* name : {"fifo.png", "folder.png"}) {
        EXPECT_FALSE(load_picture(path::from_native((folder / name).string()))) << name;
    }
    std::filesystem::remove_all(folder);
}

// Decodes the data with room for only 64 MB more than the process uses; exits 0 when the data
// gave no picture.
[[noreturn, maybe_unused]] void DecodeWithLittleMemory(const std::vector<uint8_t>& data) {
    long pages = 0;
    // The first field of statm is the total virtual size in pages; exit code 2 means it could not
    // be read.
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm == nullptr || std::fscanf(statm, "%ld", &pages) != 1) {
        std::_Exit(2);
    }
    std::fclose(statm);
    // That size in bytes plus 64 << 20 = 67,108,864, set as both the soft and hard address-space
    // limit.
    const rlim_t room = static_cast<rlim_t>(pages) * ::sysconf(_SC_PAGESIZE) + (rlim_t{64} << 20);
    const rlimit limit{room, room};
    ::setrlimit(RLIMIT_AS, &limit);
    // _Exit ends at once, without destructors; code 1 means the data decoded.
    std::_Exit(decode_picture(data) ? 1 : 0);
}

// A picture within the decoders' limits that the memory left cannot hold counts as damaged; no
// allocation failure leaves the decoder.
TEST(PictureDecoding, APictureThatDoesNotFitInMemoryIsNoPicture) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator ends the process instead of failing";
#else
    std::vector<uint8_t> png = encode_png(Bitmap(1, 1, R));
    // 5792 * 5792 = 33,547,264 pixels at four bytes need about 134 MB, twice the 64 MiB of room.
    set_be32(png, 16, 5792); // 33.5 million pixels: just within the limits, 134 MB decoded
    set_be32(png, 20, 5792);
    set_be32(png, 29, static_cast<uint32_t>(crc32(0, png.data() + 12, 17)));
    // EXPECT_EXIT runs the call in a child process, so the limit never reaches the test process;
    // only exit code 0 passes.
    EXPECT_EXIT(DecodeWithLittleMemory(png), testing::ExitedWithCode(0), "");
#endif
}

} // namespace
