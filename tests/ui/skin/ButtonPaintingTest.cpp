/*
 * Checks the pure parts of button painting: which face and caption colour each button state
 * selects, how a caption is placed over the chosen face, and how faces are cut out of larger skin
 * pictures. Each face is a plain grey bitmap with its own shade, so one pixel shows which face was
 * drawn.
 */
#include "ui/skin/ButtonPainting.h"

#include <gtest/gtest.h>

namespace {

using platform::Bitmap;
using platform::Color;
using platform::rgb;

struct FaceCase {
    const char* name;
    ButtonState state;
    FaceChoice expected;
};

// Being pressed alone does not pick the down face for a toggle. A checked push button shows down
// with the normal caption colour, while a checked toggle shows down with the hover colour even
// without hover. Disabled wins over checked.
TEST(ButtonPainting, ChoosesFaceAndCaptionColourPerState) {
    using F = FaceKind;
    using C = CaptionColorKind;
    const FaceCase cases[] = {
        {"plain", {}, {F::normal, C::normal}},
        {"hover", {.hover = true}, {F::over, C::hover}},
        {"pressed", {.pressed = true, .hover = true}, {F::down, C::hover}},
        {"disabled", {.disabled = true}, {F::disabled, C::disabled}},
        {"checked push button", {.checked = true, .hover = true}, {F::down, C::normal}},
        {"unchecked toggle pressed",
         {.toggle = true, .pressed = true, .hover = true},
         {F::normal, C::normal}},
        {"checked toggle", {.toggle = true, .checked = true}, {F::down, C::hover}},
        {"checked toggle disabled",
         {.toggle = true, .checked = true, .disabled = true},
         {F::disabled, C::disabled}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ChooseFace(c.state), c.expected);
    }
}

// The faces come in normal, over, down, disabled order, each its own grey (10, 20, 30, 40), and
// the corner checks below rely on this.
ButtonFaces SolidFaces(platform::Size size) {
    return {Bitmap(size, rgb(10, 10, 10)), Bitmap(size, rgb(20, 20, 20)),
            Bitmap(size, rgb(30, 30, 30)), Bitmap(size, rgb(40, 40, 40))};
}

// Scans row by row and stops at the first matching pixel; an empty picture never enters the loops
// and gives false.
bool HasPixelOf(const Bitmap& picture, Color color) {
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.color_at(x, y) == color) {
                return true;
            }
        }
    }
    return false;
}

TEST(ButtonPainting, DrawsCaptionInStateColourOverChosenFace) {
    const platform::Size size{80, 24};
    CaptionStyle caption;
    caption.text = u"OK";
    // These values hold red in the low byte, so 0x0000FF must appear as rgb(255, 0, 0) and
    // 0xFF0000 as rgb(0, 0, 255).
    caption.normal_color = 0x0000FF;   // red
    caption.hover_color = 0x00FF00;    // green
    caption.disabled_color = 0xFF0000; // blue

    const Bitmap hover = PaintButton(SolidFaces(size), caption, {.hover = true}, size);
    // The corner lies outside the short caption, so it shows the face itself: grey 20 is the over
    // face.
    EXPECT_EQ(hover.color_at(0, 0), rgb(20, 20, 20));
    EXPECT_TRUE(HasPixelOf(hover, rgb(0, 255, 0)));
    EXPECT_FALSE(HasPixelOf(hover, rgb(255, 0, 0)));

    const Bitmap disabled = PaintButton(SolidFaces(size), caption, {.disabled = true}, size);
    EXPECT_EQ(disabled.color_at(0, 0), rgb(40, 40, 40));
    EXPECT_TRUE(HasPixelOf(disabled, rgb(0, 0, 255)));
}

TEST(ButtonPainting, KeepsCaptionInsideItsMargin) {
    const platform::Size size{80, 24};
    CaptionStyle caption;
    caption.text = u"WWWWWWWWWWWW";
    caption.alignment = kAlignLeft;
    caption.margin = 30;
    // Twelve wide letters overflow 80 pixels, yet with the margin counted from the left, columns 0
    // to 29 keep the normal face (the empty state picks it).
    const Bitmap left = PaintButton(SolidFaces(size), caption, {}, size);
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < 30; ++x) {
            ASSERT_EQ(left.color_at(x, y), rgb(10, 10, 10)) << x << "," << y;
        }
    }
    caption.margin_from_left = false;
    // Counted from the right, the same 30 pixels are columns 50 to 79 of the 80.
    const Bitmap right = PaintButton(SolidFaces(size), caption, {}, size);
    for (int y = 0; y < size.height; ++y) {
        for (int x = 50; x < 80; ++x) {
            ASSERT_EQ(right.color_at(x, y), rgb(10, 10, 10)) << x << "," << y;
        }
    }
}

TEST(ButtonPainting, CutsFacesAtButtonPlaceOrFromCornerWhenRelative) {
    Bitmap normal(100, 50, rgb(0, 0, 0));
    normal.set_pixel(12, 7, platform::to_pixel(rgb(255, 0, 0)));
    normal.set_pixel(2, 2, platform::to_pixel(rgb(0, 255, 0)));
    SkinSet skins{.normal = &normal, .x_offset = 2, .y_offset = 2};

    // The face is cut at the button rect shifted by the offsets, so its (0, 0) is picture pixel
    // (12, 7); with no over picture the over face stays empty.
    const ButtonFaces placed = CutFaces(skins, platform::Rect::from_xywh(10, 5, 20, 10));
    EXPECT_EQ(placed.normal.size(), (platform::Size{20, 10}));
    EXPECT_EQ(placed.normal.color_at(0, 0), rgb(255, 0, 0));
    EXPECT_TRUE(placed.over.is_empty());

    skins.relative = true;
    // Relative cutting ignores where the button sits and starts at the offset corner (2, 2), where
    // the green pixel is.
    const ButtonFaces relative = CutFaces(skins, platform::Rect::from_xywh(10, 5, 20, 10));
    EXPECT_EQ(relative.normal.color_at(0, 0), rgb(0, 255, 0));
}

} // namespace
