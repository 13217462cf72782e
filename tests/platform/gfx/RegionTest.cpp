/*
 * Tests Region, whose rectangles are kept as bands sorted top to bottom with touching spans
 * merged. Rectangles are given as left, top, right, bottom, with right and bottom exclusive. The
 * last three tests build regions from mask bitmaps with region_from_mask.
 */
#include "PixelArt.h"
#include "platform/gfx/MaskRegion.h"

#include <gtest/gtest.h>

using namespace platform;
using fixtures::from_art;

namespace {

using Rects = std::vector<Rect>;

TEST(Region, UnionIsKeptInBandsWithTouchingPartsMerged) {
    Region region(Rect{0, 0, 4, 2});
    region.unite(Rect{2, 1, 6, 3});
    region.unite(Rect{6, 1, 8, 3}); // touches the previous one: merged
    // Row 0 spans x 0..4; in row 1, 0..4 and 2..8 join into 0..8; row 2 spans 2..8. from_rects
    // must give the same region whatever the input order.
    EXPECT_EQ(region.rects(), (Rects{{0, 0, 4, 1}, {0, 1, 8, 2}, {2, 2, 8, 3}}));
    EXPECT_EQ(region.bounds(), (Rect{0, 0, 8, 3}));
    EXPECT_EQ(region, Region::from_rects(Rects{{6, 1, 8, 3}, {0, 0, 4, 2}, {2, 1, 6, 3}}));
    struct Case {
        Point point;
        bool inside;
    };
    for (auto [point, inside] :
         {Case{{0, 0}, true}, Case{{3, 0}, true}, Case{{4, 0}, false}, Case{{7, 2}, true},
          Case{{1, 2}, false}, Case{{8, 1}, false}, Case{{0, 3}, false}, Case{{-1, 0}, false}}) {
        // (4, 0) and (8, 1) lie just past the exclusive right edge.
        EXPECT_EQ(region.contains(point), inside) << point.x << "," << point.y;
    }
}

TEST(Region, EqualNeighbourBandsJoinAndEmptyRectanglesAddNothing) {
    Region region = Region::from_rects(Rects{{0, 0, 3, 1}, {0, 1, 3, 2}, {5, 5, 5, 9}});
    // Bands with the same span 0..3 join, and the zero-width {5, 5, 5, 9} adds nothing.
    EXPECT_EQ(region.rects(), (Rects{{0, 0, 3, 2}}));
    EXPECT_TRUE(Region().is_empty());
    EXPECT_EQ(Region().bounds(), Rect{});
    EXPECT_TRUE(Region(Rect{3, 3, 3, 8}).is_empty());
}

TEST(Region, IntersectSubtractAndOffset) {
    Region a(Rect{0, 0, 4, 4});
    Region b(Rect{2, 2, 6, 6});
    EXPECT_EQ(a.intersected(b).rects(), (Rects{{2, 2, 4, 4}}));
    // Removing the corner leaves 0..4 over rows 0..2 and 0..2 over rows 2..4.
    EXPECT_EQ(a.subtracted(b).rects(), (Rects{{0, 0, 4, 2}, {0, 2, 2, 4}}));
    EXPECT_TRUE(a.subtracted(a).is_empty());
    Region moved = a.subtracted(b);
    moved.offset(10, -1);
    EXPECT_EQ(moved.rects(), (Rects{{10, -1, 14, 1}, {10, 1, 12, 3}}));
}

TEST(Region, RingMaskGivesARegionWithAHole) {
    Region region = region_from_mask(from_art({
        ".......",
        ".KKKKK.",
        ".K...K.",
        ".K...K.",
        ".KKKKK.",
        ".......",
    }));
    // Rows 2 and 3 have identical spans at x 1 and 5, so they share one band.
    EXPECT_EQ(region.rects(), (Rects{{1, 1, 6, 2}, {1, 2, 2, 4}, {5, 2, 6, 4}, {1, 4, 6, 5}}));
    EXPECT_FALSE(region.contains({3, 2}));
    EXPECT_TRUE(region.contains({1, 3}));
    EXPECT_FALSE(region.contains({0, 0}));
}

TEST(Region, NearWhiteAndTransparentMaskPixelsAreInside) {
    Bitmap mask(3, 1, rgb(255, 255, 255));
    mask.set_pixel(0, 0, to_pixel(rgb(255, 254, 255)));
    mask.set_pixel(2, 0, 0);
    // Only the opaque white middle pixel is outside.
    EXPECT_EQ(region_from_mask(mask).rects(), (Rects{{0, 0, 1, 1}, {2, 0, 3, 1}}));
    EXPECT_TRUE(region_from_mask(Bitmap()).is_empty());
}

// Stripes give 6,000 runs, so the rectangles go through several blocks of 2,000.
TEST(Region, LargeMaskIsUnitedAcrossBlocks) {
    Bitmap mask(120, 100, rgb(255, 255, 255));
    for (int y = 0; y < mask.height(); ++y) {
        // Columns alternate and shift by one every 30 rows, so rows 0-29, 30-59, 60-89 and 90-99
        // give four bands of 60 stripes; 100 rows of 60 runs make 6,000.
        for (int x = (y / 30) % 2; x < mask.width(); x += 2) {
            mask.set_pixel(x, y, to_pixel(rgb(0, 0, 0)));
        }
    }
    Region region = region_from_mask(mask);
    for (int y = 0; y < mask.height(); ++y) {
        for (int x = 0; x < mask.width(); ++x) {
            // Every black pixel must be inside and every white one outside.
            ASSERT_EQ(region.contains({x, y}), pixel_rgb(mask.pixel(x, y)) == 0) << x << "," << y;
        }
    }
    EXPECT_EQ(region.rects().size(), 4u * 60u); // four bands of 60 stripes each
}

} // namespace
