/*
 * Checks how the headless display paints a window tree into a screenshot. Children paint over
 * their parent in z-order, each clipped to its region, and marking, hiding, moving, top-level
 * regions and colour keys change only what they should. Scene builds a white 8 x 6 top window with
 * a red ring child and a blue child overlapping the ring's right edge. to_art turns each
 * screenshot into rows of letters: '.' for white, R, G and B, and T for pixels the screenshot
 * leaves out.
 */
#include "platform/window/Painting.h"

#include "../gfx/PixelArt.h"
#include "ColorWindow.h"
#include "platform/display/HeadlessDisplay.h"
#include "platform/window/MessageLoop.h"

#include <gtest/gtest.h>

using namespace platform;
using fixtures::to_art;

namespace {

constexpr Color kWhite = rgb(255, 255, 255);
constexpr Color kRed = rgb(255, 0, 0);
constexpr Color kGreen = rgb(0, 255, 0);
constexpr Color kBlue = rgb(0, 0, 255);

// A ring: a 4 x 4 square without its 2 x 2 middle.
Region ring() {
    // Each Rect here is {left, top, right, bottom}, so {0, 1, 1, 3} covers column 0, rows 1 and 2.
    // The four pieces together leave columns 1-2 of rows 1-2 uncovered.
    const Rect rects[] = {{0, 0, 4, 1}, {0, 1, 1, 3}, {3, 1, 4, 3}, {0, 3, 4, 4}};
    return Region::from_rects(rects);
}

struct Scene {
    HeadlessDisplay display;
    ColorWindow top{kWhite};
    ColorWindow red{kRed};
    ColorWindow blue{kBlue};

    Scene() {
        // Child rectangles are relative to their parent: red at (1, 1) shows from column 1 of the
        // art, not at screen x 101.
        top.make(nullptr, Rect::from_xywh(100, 50, 8, 6));
        red.make(&top, Rect::from_xywh(1, 1, 4, 4));
        red.set_region(ring());
        // Blue spans columns 4-6 of rows 2-3 and is made after red, so it lies above red. It
        // covers red's right edge in column 4, giving ".R..BBB." in rows 2 and 3.
        blue.make(&top, Rect::from_xywh(4, 2, 3, 2));
    }
};

} // namespace

TEST(Painting, ChildrenPaintInZOrderClippedToTheirRegions) {
    Scene scene;
    EXPECT_EQ(to_art(scene.display.screenshot(scene.top)), (std::vector<std::string>{
                                                               "........",
                                                               ".RRRR...",
                                                               ".R..BBB.",
                                                               ".R..BBB.",
                                                               ".RRRR...",
                                                               "........",
                                                           }));
    // Raising the red ring puts it over the blue one, and the hole still shows the parent.
    scene.red.bring_to_top();
    // Row 2 becomes ".R..RBB.": red's edge in column 4 now covers blue, while the ring's hole in
    // columns 2-3 still shows the white parent.
    scene.red.invalidate();
    EXPECT_EQ(to_art(scene.display.screenshot(scene.top))[2], ".R..RBB.");
}

TEST(Painting, OnlyTheMarkedAreaIsRepaintedAndHidingUncoversTheParent) {
    Scene scene;
    // This first screenshot paints the whole tree, so the later screenshots only show what the
    // calls in between marked for repainting.
    scene.display.screenshot(scene.top);
    scene.blue.show(false);
    // With blue hidden, column 4 shows red's edge again and columns 5-6 show the white parent.
    EXPECT_EQ(to_art(scene.display.screenshot(scene.top))[2], ".R..R...");
    // The move must repaint both places: row 0 gains "RRRR" at the new spot, and row 4, where the
    // old bottom edge was, turns back to white.
    scene.red.set_rect(Rect::from_xywh(0, 0, 4, 4));
    const auto art = to_art(scene.display.screenshot(scene.top));
    EXPECT_EQ(art[0], "RRRR....");
    EXPECT_EQ(art[4], "........");
}

TEST(Painting, ATopLevelRegionCutsTheScreenshot) {
    HeadlessDisplay display;
    ColorWindow top{kGreen};
    top.make(nullptr, Rect::from_xywh(0, 0, 4, 4));
    // On a top-level window the region cuts the screenshot itself, so the ring's hole becomes
    // transparent (T) rather than the window's green.
    top.set_region(ring());
    EXPECT_EQ(to_art(display.screenshot(top)),
              (std::vector<std::string>{"GGGG", "GTTG", "GTTG", "GGGG"}));
}

// A shaped window inside a shaped window: each level paints through its own scratch picture,
// kept between paints, and a repaint of a smaller area reuses none of the larger one's pixels.
TEST(Painting, ShapedWindowsInsideShapedWindowsKeepTheirOwnOutlines) {
    HeadlessDisplay display;
    ColorWindow top{kGreen};
    ColorWindow ring_window{kRed};
    ColorWindow inner{kBlue};
    top.make(nullptr, Rect::from_xywh(0, 0, 6, 6));
    // Top's region starts at x 1, so column 0 is T in every row of the expected art.
    top.set_region(Region::from_rects(std::vector<Rect>{{1, 0, 6, 6}}));
    ring_window.make(&top, Rect::from_xywh(1, 1, 4, 4));
    ring_window.set_region(ring());
    inner.make(&ring_window, Rect::from_xywh(0, 0, 4, 2));
    // Inner's region is only its own (0, 0)-(2, 1), which lands at columns 1-2 of row 1 of the top
    // window through ring_window at (1, 1): "TBBRRG".
    inner.set_region(Region::from_rects(std::vector<Rect>{{0, 0, 2, 1}}));
    const std::vector<std::string> expected{
        "TGGGGG", //
        "TBBRRG", //
        "TRGGRG", //
        "TRGGRG", //
        "TRRRRG", //
        "TGGGGG", //
    };
    EXPECT_EQ(to_art(display.screenshot(top)), expected);
    // This repaints only a 2 x 2 corner of ring_window, covering inner's blue cells and one cell
    // of the hole. The result must match the full paint exactly.
    ring_window.invalidate(Rect::from_xywh(0, 0, 2, 2));
    EXPECT_EQ(to_art(display.screenshot(top)), expected);
    top.invalidate();
    EXPECT_EQ(to_art(display.screenshot(top)), expected);
}

TEST(Painting, AWindowCreatedVisiblePaintsAtTheNextLookAtTheQueue) {
    HeadlessDisplay display;
    ColorWindow top{kGreen};
    top.make(nullptr, Rect::from_xywh(0, 0, 3, 3));
    // A single pass over the queue must paint a window made visible, so frame_of already has a
    // frame to read.
    pump_messages();
    const Bitmap* frame = painting::frame_of(top);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->color_at(2, 2), kGreen);
}

TEST(Painting, ColourKeyPixelsAreNotShown) {
    HeadlessDisplay display;
    ColorWindow top{kGreen};
    top.make(nullptr, Rect::from_xywh(0, 0, 4, 2));
    ColorWindow hole{rgb(255, 0, 255)};
    hole.make(&top, Rect::from_xywh(1, 0, 2, 1));
    // The child paints in the key colour (255, 0, 255). Once the top window has that key, those
    // two pixels come out as T and the rest stays green.
    top.set_color_key(rgb(255, 0, 255));
    EXPECT_EQ(to_art(display.screenshot(top)), (std::vector<std::string>{"GTTG", "GGGG"}));
}
