// The plug-in's picture cache: the decoded pictures alive together stay within a byte budget.
#include "plugin/SkinPictureCache.h"

#include "platform/base/Path.h"
#include "platform/gfx/PictureLoading.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

// 100 x 100 pictures: 40,000 bytes each once decoded.
constexpr size_t kPictureBytes = 100 * 100 * 4;

class SkinPictureCacheTest : public testing::Test {
protected:
    // Writes three 100 x 100 PNG files and one damaged file into a temporary folder before each
    // test.
    SkinPictureCacheTest() {
        for (const char16_t* name : {u"a.png", u"b.png", u"c.png"}) {
            EXPECT_TRUE(
                platform::save_png(platform::Bitmap(100, 100, platform::rgb(9, 9, 9)), Path(name)));
        }
        put_file(folder_.folder() + "damaged.png", "\x89PNG\r\n\x1A\n and no more");
    }
    std::u16string Path(std::u16string_view name) const {
        return folder_.folder16() + std::u16string(name);
    }

    TempFolder folder_;
};

TEST_F(SkinPictureCacheTest, PicturesPastTheBudgetAreNotDecoded) {
    // The budget holds two and a half pictures, 100,000 bytes: a and b use 80,000, and c would
    // make 120,000.
    CSkinPictureCache cache(2 * kPictureBytes + kPictureBytes / 2);
    const auto a = cache.Load(Path(u"a.png"));
    const auto b = cache.Load(Path(u"b.png"));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(cache.BytesInUse(), 2 * kPictureBytes);
    EXPECT_FALSE(cache.Load(Path(u"c.png"))) << "it would pass the budget";
    EXPECT_EQ(cache.BytesInUse(), 2 * kPictureBytes);
    // Loading a picture the cache already holds returns the same shared picture and adds no bytes.
    EXPECT_EQ(cache.Load(Path(u"a.png")), a) << "a kept picture costs nothing more";
}

TEST_F(SkinPictureCacheTest, ASpentBudgetDecodesNothingAndDamagedFilesCostNothing) {
    CSkinPictureCache cache(kPictureBytes);
    // A file that fails to decode adds nothing to the bytes in use.
    EXPECT_FALSE(cache.Load(Path(u"damaged.png")));
    EXPECT_EQ(cache.BytesInUse(), 0u);
    ASSERT_TRUE(cache.Load(Path(u"a.png")));
    const size_t decodes = cache.Decodes();
    EXPECT_FALSE(cache.Load(Path(u"b.png")));
    // b needs 40,000 bytes beyond a budget that is already full, so it is refused before the
    // decoder runs.
    EXPECT_EQ(cache.Decodes(), decodes) << "the budget is spent: no time goes into decoding";
}

TEST(SkinPictureCache, APictureMayOutliveTheCacheThatMadeIt) {
    TempFolder folder;
    const std::u16string path = folder.folder16() + u"a.png";
    ASSERT_TRUE(platform::save_png(platform::Bitmap(100, 100, platform::rgb(1, 2, 3)), path));
    auto cache = std::make_unique<CSkinPictureCache>(kPictureBytes);
    std::shared_ptr<const platform::Bitmap> held = cache->Load(path);
    ASSERT_TRUE(held);
    // The picture is shared, so it stays valid after the cache is destroyed.
    cache.reset();
    EXPECT_EQ(held->width(), 100);
    held.reset(); // gives its bytes back to a count the cache no longer has
}

} // namespace
