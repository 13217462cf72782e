/*
 * Checks loading a dialog's pictures named in a section of the skins document, and turning a mask
 * picture into a window region.
 */
#include "ui/skin/SkinPictures.h"

#include "platform/gfx/PictureLoading.h"
#include "tests/support/TempFolder.h"
#include "ui/xml/XmlDocument.h"

#include <gtest/gtest.h>

namespace {

using platform::Bitmap;
using platform::rgb;

TEST(SkinPictures, LoadsPicturesNamedBySectionAndLeavesOthersEmpty) {
    TempFolder folder;
    std::filesystem::create_directories(folder.folder() + "Warn");
    ASSERT_TRUE(platform::save_png(Bitmap(4, 3, rgb(1, 2, 3)), folder.folder16() + u"Warn/a.png"));
    ASSERT_TRUE(platform::save_png(Bitmap(2, 2, rgb(9, 9, 9)), folder.folder16() + u"Back.png"));
    CXmlDocument skins;
    // A backslash and a different letter case still find the files.
    skins.SetText(u"<s><WARN_1><MAIN_NORMAL>Warn\\a.png</MAIN_NORMAL>"
                  u"<MAIN_OVER>back.PNG</MAIN_OVER><MAIN_DOWN>gone.png</MAIN_DOWN>"
                  u"</WARN_1></s>");
    ASSERT_TRUE(skins.ParseText());

    // Keys MAIN_NORMAL, MAIN_OVER and MAIN_DOWN give normal, over and down. A missing file, an
    // absent mask key and an absent section each give empty pictures.
    const DialogPictures pictures = LoadDialogPictures(skins, folder.folder16(), u"WARN_1");
    EXPECT_EQ(pictures.normal.size(), (platform::Size{4, 3}));
    // (3, 2) is the bottom-right pixel of the 4 by 3 picture.
    EXPECT_EQ(pictures.normal.color_at(3, 2), rgb(1, 2, 3));
    EXPECT_EQ(pictures.over.size(), (platform::Size{2, 2}));
    EXPECT_TRUE(pictures.down.is_empty());
    EXPECT_TRUE(pictures.mask.is_empty());
    EXPECT_TRUE(LoadDialogPictures(skins, folder.folder16(), u"WARN_2").normal.is_empty());
}

TEST(SkinPictures, RingMaskGivesRingShapedRegionWithHole) {
    // White outside; the ring from 1 to 7 is one step off white, which is enough to count as
    // inside, and the hole from 3 to 5 stays white.
    Bitmap mask(9, 9, rgb(255, 255, 255));
    for (int y = 1; y < 8; ++y) {
        for (int x = 1; x < 8; ++x) {
            const bool in_hole = x >= 3 && x < 6 && y >= 3 && y < 6;
            if (!in_hole) {
                mask.set_pixel(x, y, platform::to_pixel(rgb(254, 255, 255)));
            }
        }
    }
    const auto region = BuildRegionFromMask(mask);
    ASSERT_TRUE(region.has_value());
    // Bounds exclude their right and bottom edges, so columns and rows 1 to 7 give {1, 1, 8, 8}.
    EXPECT_EQ(region->bounds(), (platform::Rect{1, 1, 8, 8}));
    EXPECT_TRUE(region->contains({1, 1}));
    EXPECT_TRUE(region->contains({7, 4}));
    EXPECT_FALSE(region->contains({4, 4}));
    EXPECT_FALSE(region->contains({0, 0}));
    EXPECT_FALSE(BuildRegionFromMask(Bitmap{}).has_value());
}

} // namespace
