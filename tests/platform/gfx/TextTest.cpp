/*
 * Draws text onto a fresh 200 by 40 bitmap with Canvas::draw_text and judges the result by its
 * pixels. The checks cover where the ink lands for each alignment, that measure_text widths add
 * up, and how the ellipsis and clipping keep the ink inside the rectangle. They also check that
 * colour blends only between text and background, and that unknown faces fall back while weight
 * thickens strokes. The ink helper turns a bitmap into the bounding box of its non-background
 * pixels. The drawn helper renders one call on a blank bitmap, so every comparison starts from the
 * same background.
 */
#include "platform/gfx/Canvas.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

constexpr Color White = rgb(255, 255, 255);
constexpr Color Black = rgb(0, 0, 0);
// The measure test shows that this positive size of 14 gives a cell height of exactly 14, while
// -14 gives a taller cell.
const Font kFont{u"DejaVu Sans", 14, 400};

// The smallest rectangle holding every pixel that differs from the background.
Rect ink(const Bitmap& bitmap, Color background) {
    // If no pixel differs, the loop never unites anything and this default Rect is returned as it
    // is.
    Rect box;
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x) {
            if (bitmap.color_at(x, y) != background) {
                // Each ink pixel becomes a one-pixel rectangle whose right and bottom edges are
                // exclusive: a pixel at (3, 4) gives {3, 4, 4, 5}, of width 1.
                box = box.united({x, y, x + 1, y + 1});
            }
        }
    }
    return box;
}

Bitmap drawn(std::u16string_view text, const Rect& rect, const Font& font, TextFormat format,
             Color colour = Black, Color background = White) {
    // The bitmap is always 200 by 40, whatever rectangle is passed, so every test rectangle lies
    // within those bounds.
    Bitmap bitmap(200, 40, background);
    Canvas(bitmap).draw_text(text, rect, font, colour, format);
    return bitmap;
}

TEST(Text, LineIsAlignedAndVerticallyCentredInItsRectangle) {
    const Rect rect{10, 5, 190, 35};
    struct Case {
        TextAlign align;
        int expected_centre;
    };
    // Measured once and reused for the expected centres. If the width were 50, left alignment
    // centres at 10 + 25 = 35, centring at 100, and right alignment at 190 - 25 = 165.
    int width = measure_text(u"Halvra", kFont).width;
    const Case cases[] = {{TextAlign::left, rect.left + width / 2},
                          {TextAlign::center, (rect.left + rect.right) / 2},
                          {TextAlign::right, rect.right - width / 2}};
    for (const Case& c : cases) {
        Rect box = ink(drawn(u"Halvra", rect, kFont, {c.align, true}), White);
        EXPECT_NEAR((box.left + box.right) / 2, c.expected_centre, 2) << static_cast<int>(c.align);
        EXPECT_NEAR(box.width(), width, 3);
        // The ink's vertical centre must sit within 3 pixels of the rectangle's centre, (5 + 35) /
        // 2 = 20, whatever the horizontal alignment.
        EXPECT_NEAR((box.top + box.bottom) / 2, (rect.top + rect.bottom) / 2, 3);
    }
}

TEST(Text, MeasureGivesAdvanceWidthAndCellHeight) {
    Size a = measure_text(u"Ha", kFont);
    Size b = measure_text(u"lvra", kFont);
    // Widths of the parts add up to the width of the whole, and the height stays the 14-pixel cell
    // whatever the text, even when it is empty.
    EXPECT_EQ(measure_text(u"Halvra", kFont), (Size{a.width + b.width, 14}));
    EXPECT_GT(a.width, 10);
    EXPECT_EQ(measure_text(u"", kFont), (Size{0, 14}));
    // A negative height is the em size: the cell is taller than that.
    EXPECT_GT(measure_text(u"H", Font{u"DejaVu Sans", -14, 400}).height, 14);
}

TEST(Text, TooLongLineEndsInAnEllipsisInsideItsRectangle) {
    std::u16string text = u"A caption far too long for its button";
    const Rect rect{20, 10, 100, 30};
    Bitmap cut = drawn(text, rect, kFont, {TextAlign::left, true});
    Rect box = ink(cut, White);
    EXPECT_GE(box.left, rect.left);
    EXPECT_LE(box.right, rect.right);
    // It is the longest beginning of the text that fits together with "...".
    std::u16string expected;
    // Counts down from the full length and stops at the first prefix that fits the 80-pixel width
    // together with "...". If none fits, the loop ends holding the one-character prefix plus
    // "...".
    for (size_t n = text.size(); n > 0; --n) {
        expected = text.substr(0, n) + u"...";
        if (measure_text(expected, kFont).width <= rect.width()) {
            break;
        }
    }
    // With the ellipsis flag on, the output must match pixel for pixel the computed prefix drawn
    // with the flag off. A short text that fits is drawn the same either way.
    EXPECT_EQ(cut, drawn(expected, rect, kFont, {TextAlign::left, false}));
    EXPECT_EQ(drawn(u"Short", rect, kFont, {TextAlign::center, true}),
              drawn(u"Short", rect, kFont, {TextAlign::center, false}));
}

TEST(Text, WithoutEllipsisTheLineIsClippedToItsRectangle) {
    const Rect rect{20, 10, 60, 30};
    Rect box = ink(drawn(u"A caption far too long", rect, kFont, {TextAlign::left, false}), White);
    EXPECT_LE(box.right, rect.right);
    EXPECT_GE(box.right, rect.right - 3); // drawn up to the edge, not cut to whole glyphs
    EXPECT_GE(box.left, rect.left);
}

TEST(Text, ColourIsDrawnOverAnyBackground) {
    constexpr Color Red = rgb(255, 0, 0);
    constexpr Color Blue = rgb(0, 0, 255);
    // A 30-pixel bold face gives strokes wide enough to contain pixels of pure red, not only
    // blended edges.
    Bitmap bitmap = drawn(u"HHH", {0, 0, 200, 40}, Font{u"DejaVu Sans", 30, 700}, {}, Red, Blue);
    bool full_red = false;
    for (Pixel p : bitmap.pixels()) {
        Color c = to_color(p);
        // Every pixel must be a mix of red and blue only: green stays 0 and r + b stays 255 within
        // 2, so edge pixels blend linearly between the two.
        EXPECT_EQ(c.g, 0);
        EXPECT_NEAR(c.r + c.b, 255, 2);
        full_red = full_red || c == Red;
    }
    EXPECT_TRUE(full_red);
    // A text colour with alpha 0 leaves the bitmap identical to a blank white one.
    EXPECT_EQ(drawn(u"HHH", {0, 0, 200, 40}, kFont, {}, Red.with_alpha(0)), Bitmap(200, 40, White));
}

TEST(Text, UnknownFacesFallBackAndWeightMakesHeavierStrokes) {
    // Sums 255 minus the red channel over every pixel, so black text on white gives a larger total
    // the more ink it lays down.
    auto coverage = [](const Font& font) {
        long total = 0;
        Bitmap bitmap = drawn(u"Halvra", {0, 0, 200, 40}, font, {});
        for (Pixel p : bitmap.pixels()) {
            total += 255 - to_color(p).r;
        }
        return total;
    };
    EXPECT_GT(coverage(Font{u"Meiryo UI", 14, 500}), 0);
    EXPECT_GT(measure_text(u"Halvra", Font{u"Meiryo UI", 14, 500}).width, 0);
    EXPECT_GT(coverage(Font{u"", 14, 400}), 0);
    // Weight 700 must lay down at least 10% more ink than weight 400; the threshold is computed in
    // integer arithmetic as total * 11 / 10.
    EXPECT_GT(coverage(Font{u"DejaVu Sans", 14, 700}), coverage(kFont) * 11 / 10);
}

} // namespace
