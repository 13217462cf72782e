/*
 * Pixel tests for Canvas drawing on a Bitmap: fills, frames, lines, copies, blending and
 * stretching, compared as PixelArt strings in which each letter stands for a colour. Rects run
 * left, top, right, bottom, with the right and bottom edges excluded, as the frame {4,2,8,6}
 * covering columns 4 to 7 shows. save, translate and clip change the state that every later call
 * draws with, until restore.
 */
#include "platform/gfx/Canvas.h"

#include "PixelArt.h"

#include <gtest/gtest.h>

using namespace platform;
using fixtures::from_art;
using fixtures::to_art;
using Art = std::vector<std::string>;

namespace {

constexpr Color White = rgb(255, 255, 255);
constexpr Color Red = rgb(255, 0, 0);
constexpr Color Green = rgb(0, 255, 0);
constexpr Color Blue = rgb(0, 0, 255);

TEST(Canvas, FillFrameAndLineFollowOriginClipAndRestore) {
    Bitmap bitmap(8, 6, White);
    Canvas canvas(bitmap);
    canvas.save();
    canvas.translate(1, 1);
    canvas.clip({0, 0, 4, 3});
    EXPECT_EQ(canvas.clip_rect(), (Rect{0, 0, 4, 3}));
    // Clipped to the 4 by 3 clip rect moved by the origin, so only columns 1 to 4 of rows 1 to 3
    // turn red.
    canvas.fill({-5, -5, 10, 10}, Red);
    canvas.restore();
    canvas.restore(); // one restore too many changes nothing
    // Drawn after both restores, so in bitmap coordinates with no clip; it paints over the red in
    // column 4.
    canvas.frame({4, 2, 8, 6}, Blue);
    // The end point is left out, so only columns 0 to 3 turn green.
    canvas.line({0, 5}, {4, 5}, Green);
    EXPECT_EQ(to_art(bitmap), (Art{
                                  "........",
                                  ".RRRR...",
                                  ".RRRBBBB",
                                  ".RRRB..B",
                                  "....B..B",
                                  "GGGGBBBB",
                              }));
}

TEST(Canvas, LinesRunInEveryDirectionWithoutTheirEndPoint) {
    Bitmap bitmap(5, 5, White);
    Canvas canvas(bitmap);
    // Red lands on (4,4) down to (1,1), skipping the end point (0,0).
    canvas.line({4, 4}, {0, 0}, Red);
    // Blue covers (0,4), (1,3), (2,3) and (3,2), but not the end point (4,2).
    canvas.line({0, 4}, {4, 2}, Blue);
    canvas.line({2, 2}, {2, 2}, Green); // empty
    EXPECT_EQ(to_art(bitmap), (Art{
                                  ".....",
                                  ".R...",
                                  "..RB.",
                                  ".BBR.",
                                  "B...R",
                              }));
}

TEST(Canvas, CopiesAreClippedAtEverySide) {
    Bitmap source = from_art({"RGB", "BKR"});
    Bitmap bitmap(4, 3, White);
    Canvas canvas(bitmap);
    canvas.copy(source, {1, -1, 3, 2}, {-1, 0}); // source rows -1..1, target column -1 cut off
    // Source R lands on (3,2); the rest of the source falls outside the 4 by 3 bitmap.
    canvas.copy(source, {3, 2});                 // only the top-left pixel shows
    canvas.translate(2, 0);
    // After the shift, the clip is bitmap column 2, so the copy at (0,1) keeps only the source's
    // first column: R at (2,1) and B at (2,2).
    canvas.clip({0, 0, 1, 3});
    canvas.copy(source, {0, 1});
    EXPECT_EQ(to_art(bitmap), (Art{"....", "B.R.", "R.BR"}));
}

TEST(Canvas, TransparentCopySkipsTheKeyColour) {
    Bitmap source = from_art({"RGB", "GGK"});
    Bitmap bitmap(3, 2, White);
    Canvas(bitmap).copy_transparent(source, source.bounds(), {0, 0}, Green);
    EXPECT_EQ(to_art(bitmap), (Art{"R.B", "..K"}));
}

TEST(Canvas, BlendingDrawsWithAlphaAndOpacity) {
    struct Case {
        const char* name;
        Color source;
        uint8_t opacity;
        Color expected;
    };
    // Red at alpha 128 over white gives green and blue of 255 × (1 − 128/255) = 127; half opacity
    // on opaque blue works out the same way.
    const Case cases[] = {
        {"opaque", Blue, 255, Blue},
        {"half transparent red", Red.with_alpha(128), 255, rgb(255, 127, 127)},
        {"opaque at half opacity", Blue, 128, rgb(127, 127, 255)},
        {"transparent", Color{0, 0, 0, 0}, 255, White},
        {"zero opacity", Blue, 0, White},
    };
    for (const Case& c : cases) {
        Bitmap bitmap(1, 1, White);
        Canvas(bitmap).blend(Bitmap(1, 1, c.source), {0, 0, 1, 1}, {0, 0}, c.opacity);
        Color got = bitmap.color_at(0, 0);
        EXPECT_NEAR(got.r, c.expected.r, 1) << c.name;
        EXPECT_NEAR(got.g, c.expected.g, 1) << c.name;
        EXPECT_NEAR(got.b, c.expected.b, 1) << c.name;
        EXPECT_EQ(got.a, 255) << c.name;
    }
    // fill mixes a translucent colour with white just as blend does.
    Bitmap bitmap(1, 1, White);
    Canvas(bitmap).fill({0, 0, 1, 1}, Red.with_alpha(128));
    EXPECT_EQ(bitmap.color_at(0, 0), rgb(255, 127, 127));
}

std::vector<int> greys(const Bitmap& bitmap) {
    std::vector<int> result;
    for (int x = 0; x < bitmap.width(); ++x) {
        result.push_back(bitmap.color_at(x, 0).r);
    }
    return result;
}

TEST(Canvas, StretchIsBilinearUpAndAveragesDown) {
    Bitmap up(4, 1);
    Canvas(up).stretch(from_art({"K."}), {0, 0, 2, 1}, {0, 0, 4, 1});
    // 64 and 191 are a quarter and three quarters of the way from black to white; the two end
    // pixels stay pure.
    EXPECT_EQ(greys(up), (std::vector<int>{0, 64, 191, 255}));

    Bitmap down(2, 1);
    Canvas(down).stretch(from_art({"KK."}), {0, 0, 3, 1}, {0, 0, 2, 1});
    // Each target pixel covers one and a half source pixels. The first sees only black; the second
    // sees half a black and one white: (0 × 0.5 + 255 × 1) / 1.5 = 170.
    EXPECT_EQ(greys(down), (std::vector<int>{0, 170}));

    Bitmap checker(2, 2);
    // Each target pixel averages a 2 by 2 block of two black and two white pixels, which is 127.5.
    Canvas(checker).stretch(from_art({"K.K.", ".K.K", "K.K.", ".K.K"}), {0, 0, 4, 4}, {0, 0, 2, 2});
    for (Pixel p : checker.pixels()) {
        EXPECT_NEAR(to_color(p).g, 128, 1);
    }
}

TEST(Canvas, StretchKeepsColoursBesideTransparentPixels) {
    Bitmap bitmap(4, 1);
    Canvas(bitmap).stretch(from_art({"RT"}), {0, 0, 2, 1}, {0, 0, 4, 1});
    Color edge = bitmap.color_at(1, 0);
    // The red stays full beside the transparent pixel; only the alpha drops, to three quarters,
    // 191.
    EXPECT_EQ(edge.r, 255);
    EXPECT_EQ(edge.g, 0);
    EXPECT_NEAR(edge.a, 191, 1);
}

TEST(Canvas, ClippedStretchMatchesThePartOfAFullOne) {
    Bitmap source = from_art({"RGBK", "K.RB", "GGB.", "BKR."});
    Bitmap full(20, 14, White);
    Canvas(full).stretch(source, source.bounds(), {2, 1, 19, 12});
    Bitmap clipped(20, 14, White);
    Canvas canvas(clipped);
    canvas.translate(1, 1);
    // With origin (1,1), the clip becomes {5,4,10,21}, which the bitmap cuts to {5,4,10,14}. The
    // target {1,0,18,11} lands on the full stretch's {2,1,19,12}.
    canvas.clip({4, 3, 9, 20});
    canvas.stretch(source, source.bounds(), {1, 0, 18, 11});
    for (int y = 0; y < 14; ++y) {
        for (int x = 0; x < 20; ++x) {
            bool inside = Rect{5, 4, 10, 14}.contains({x, y});
            EXPECT_EQ(clipped.pixel(x, y), inside ? full.pixel(x, y) : to_pixel(White))
                << x << "," << y;
        }
    }
}

TEST(Canvas, StretchOfTheSameSizeIsACopy) {
    Bitmap source = from_art({"RG", "BK"});
    Bitmap bitmap(3, 3, White);
    Canvas(bitmap).stretch(source, source.bounds(), {1, 1, 3, 3});
    // Source and target are the same size, so the pixels arrive unchanged, shifted by (1,1).
    EXPECT_EQ(to_art(bitmap), (Art{"...", ".RG", ".BK"}));
}

TEST(Canvas, CroppedBitmapKeepsThePartInside) {
    Bitmap source = from_art({"RGB", "BKR"});
    // Any part of the crop rect outside the source comes out transparent, shown as T.
    EXPECT_EQ(to_art(source.cropped({1, 0, 4, 2})), (Art{"GBT", "KRT"}));
    EXPECT_EQ(to_art(source.cropped({1, 1, 3, 2})), (Art{"KR"}));
    EXPECT_EQ(to_art(source.cropped({-1, 1, 1, 3})), (Art{"TB", "TT"}));
}

} // namespace
