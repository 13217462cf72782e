/*
 * Checks the key-assignment art that skingen produces for each keyboard layout variant. The first
 * test uses only the key spots: every variant must show each key of its layout table once, inside
 * the case, with a legend, and no two keys may share a pixel. The KeyboardFiles fixture writes the
 * art and the three description files once for the suite into a temporary folder. The later tests
 * read those files back to check key items, key pictures, the Enter mask and the page's state
 * pictures.
 */
#include "tools/skingen/KeyboardArt.h"

#include "agent/LayoutTables.h"
#include "platform/base/Format.h"
#include "platform/base/Path.h"
#include "platform/base/Text.h"
#include "platform/gfx/PictureLoading.h"
#include "tests/support/TempFolder.h"
#include "tests/tools/skingen/SameOutside.h"
#include "tools/skingen/DescriptionFile.h"
#include "ui/skin/ButtonLayout.h"
#include "ui/skin/SkinPictures.h"
#include "ui/xml/DescriptionFile.h"

#include <gtest/gtest.h>
#include <set>

namespace {

using platform::Bitmap;
using platform::Rect;
using platform::path::join;
using skingen::KeySpot;
namespace layout = skingen::key_page_layout;

// The variant with an empty folder is labelled US in traces.
std::string Name(const skingen::LayoutVariant& variant) {
    return variant.folder.empty() ? "US" : platform::utf16_to_utf8(variant.folder);
}

// The keys a layout table gives a matrix position: index 0 and every index not left at 0.
std::set<int> KeysOfTable(KeyLayout layout) {
    std::set<int> keys;
    const auto& table = agent::LayoutTableOf(layout);
    for (int i = 0; i < static_cast<int>(kKeyCount); ++i) {
        if (i == 0 || table[i] != 0) {
            keys.insert(i);
        }
    }
    return keys;
}

// Whether two keys share a pixel: the Enter key counts only where its outline is.
bool Overlap(const KeySpot& a, const KeySpot& b) {
    // Only pixels in the intersection of the two rectangles can be shared; an empty intersection
    // skips both loops and gives false.
    const Rect shared = skingen::KeyRect(a).intersected(skingen::KeyRect(b));
    for (int y = shared.top; y < shared.bottom; ++y) {
        for (int x = shared.left; x < shared.right; ++x) {
            bool inside = true;
            for (const KeySpot* spot : {&a, &b}) {
                // A notched key is not a plain rectangle: its mask, drawn at the key's size, is
                // white outside the outline, so a pixel counts only where the mask is not white. A
                // key without a notch counts over its whole rectangle.
                if (spot->notch != 0) {
                    const Rect r = skingen::KeyRect(*spot);
                    inside =
                        inside && skingen::DrawKeyMask(*spot).color_at(x - r.left, y - r.top) !=
                                      platform::rgb(0xFF, 0xFF, 0xFF);
                }
            }
            // One shared pixel is enough to call the keys overlapping.
            if (inside) {
                return true;
            }
        }
    }
    return false;
}

TEST(KeyboardArt, EachLayoutShowsExactlyTheKeysItsTableHasApartInsideTheCase) {
    for (const auto& variant : skingen::kLayoutVariants) {
        SCOPED_TRACE(Name(variant));
        const std::vector<KeySpot> spots = skingen::KeySpots(variant.layout);
        std::set<int> shown;
        for (const KeySpot& spot : spots) {
            // insert returns false for an index already present, which catches a key shown twice.
            EXPECT_TRUE(shown.insert(spot.index).second) << spot.index;
            const Rect rect = skingen::KeyRect(spot);
            // Each key must keep at least 8 pixels of margin inside the case.
            EXPECT_EQ(rect.intersected(layout::kCase.inflated(-8, -8)), rect) << spot.index;
            EXPECT_FALSE(spot.legend.empty());
        }
        // The tall Enter of the ISO boards takes the place of the backslash key (index 50): the
        // one key a table lists that such a board has no switch for.
        std::set<int> expected = KeysOfTable(variant.layout);
        // Enter, index 70, is the tall kind exactly when its spot has a notch.
        const bool tall_enter = std::any_of(spots.begin(), spots.end(), [](const KeySpot& spot) {
            return spot.index == 70 && spot.notch != 0;
        });
        if (tall_enter) {
            expected.erase(50);
        }
        EXPECT_EQ(shown, expected);
        // Each pair is tested once, since j starts after i; the message names the two clashing
        // indices.
        for (size_t i = 0; i < spots.size(); ++i) {
            for (size_t j = i + 1; j < spots.size(); ++j) {
                EXPECT_FALSE(Overlap(spots[i], spots[j]))
                    << spots[i].index << " " << spots[j].index;
            }
        }
    }
}

class KeyboardFiles : public ::testing::Test {
protected:
    // Writes the art once for the whole suite into one folder that every test in the fixture
    // reads.
    static void SetUpTestSuite() {
        folder_ = new TempFolder;
        skingen::DescriptionFile skins(u"SKINS");
        skingen::DescriptionFile buttons(u"BUTTONS");
        skingen::DescriptionFile strings(u"STRINGS");
        // WriteKeyAssignmentArt only fills the three in-memory documents; they reach disk through
        // the save calls below, under the names the tests load.
        ASSERT_TRUE(skingen::WriteKeyAssignmentArt(Folder(), skins, buttons, strings));
        ASSERT_TRUE(skins.save(join(Folder(), u"Skins.xml")));
        ASSERT_TRUE(buttons.save(join(Folder(), u"Buttons.xml")));
        ASSERT_TRUE(strings.save(join(Folder(), u"Strings.xml")));
    }
    static void TearDownTestSuite() { delete folder_; }
    static std::u16string Folder() { return folder_->folder16(); }
    // The US variant uses the root folder; every other variant uses its own folder under Layouts.
    static std::u16string VariantFolder(const skingen::LayoutVariant& variant) {
        return variant.folder.empty() ? Folder() : join(join(Folder(), u"Layouts"), variant.folder);
    }

    static inline TempFolder* folder_ = nullptr;
};

// Every key's item gives its rectangle and names a picture that the layout's folder or the
// plug-in folder holds; the Enter key's outline is as large as its button.
TEST_F(KeyboardFiles, KeyItemsMatchThePictureAndNameKeyPicturesThatFitTheirPlace) {
    for (const auto& variant : skingen::kLayoutVariants) {
        SCOPED_TRACE(Name(variant));
        CXmlDocument keyboard;
        ASSERT_TRUE(LoadDescriptionFile(keyboard, VariantFolder(variant), u"KeyboardButtons.xml"));
        for (const KeySpot& spot : skingen::KeySpots(variant.layout)) {
            // Items number keys from 1, so key index 70 is BUTTON_71.
            const std::u16string item = platform::format(u"BUTTON_%d", spot.index + 1);
            const std::u16string text = LookupText(keyboard, u"KEYBOARD", item);
            EXPECT_EQ(ParseButtonLayout(text).rect, skingen::KeyRect(spot)) << spot.index;
            // The picture name is the item text up to the first comma, or the whole text if it has
            // no comma.
            const std::u16string name = text.substr(0, text.find(u','));
            Bitmap picture =
                platform::load_bitmap(join(VariantFolder(variant), u"Skins/Keys/" + name));
            // A layout without its own picture for a key falls back to the root folder's
            // Skins/Keys.
            if (picture.is_empty()) {
                picture = platform::load_bitmap(join(Folder(), u"Skins/Keys/" + name));
            }
            ASSERT_FALSE(picture.is_empty()) << spot.index;
            EXPECT_LE(picture.width(), layout::kKeyPictureMaxWidth);
            // The picture is centred vertically on kKeyPictureMiddle, so half its height must fit
            // between that line and the card's bottom.
            EXPECT_LE(picture.height() / 2, layout::kCard.bottom - layout::kKeyPictureMiddle);
        }
        // No item exists for BUTTON_110, so key items stop before it.
        EXPECT_EQ(LookupText(keyboard, u"KEYBOARD", u"BUTTON_110"), u"");
        const Bitmap enter =
            platform::load_bitmap(join(VariantFolder(variant), u"Skins/EnterMask.bmp"));
        // The Enter mask must be exactly the size of Enter's button, item 71.
        EXPECT_EQ(enter.size(),
                  ParseButtonLayout(LookupText(keyboard, u"KEYBOARD", u"BUTTON_71")).rect.size());
    }
}

// The five page pictures differ only at the keys and the controls, and the controls lie apart.
TEST_F(KeyboardFiles, PagePicturesChangeOnlyAtKeysAndControls) {
    CXmlDocument skins;
    CXmlDocument buttons;
    CXmlDocument strings;
    ASSERT_TRUE(LoadDescriptionFile(skins, Folder(), u"Skins.xml"));
    ASSERT_TRUE(LoadDescriptionFile(buttons, Folder(), u"Buttons.xml"));
    ASSERT_TRUE(LoadDescriptionFile(strings, Folder(), u"Strings.xml"));
    const std::u16string pictures = join(Folder(), u"Skins");
    // rects holds the US key rectangles first; keys marks where the controls start.
    std::vector<Rect> rects;
    for (const KeySpot& spot : skingen::KeySpots(KeyLayout::us)) {
        rects.push_back(skingen::KeyRect(spot));
    }
    const size_t keys = rects.size();
    for (auto item : {u"BUTTON_KEY_TEXT", u"BUTTON_FUNC", u"BUTTON_FUNC_TEXT", u"BUTTON_FUNC_SEL_1",
                      u"BUTTON_FUNC_SEL_2", u"BUTTON_FUNC_SEL_3", u"BUTTON_TRASH"}) {
        const Rect rect = ParseButtonLayout(LookupText(buttons, u"KEY_ASSIGNMENT", item)).rect;
        EXPECT_EQ(rect.intersected(layout::kCard), rect) << platform::utf16_to_utf8(item);
        // Each control is checked only against the controls added before it, not against the keys.
        for (size_t i = keys; i < rects.size(); ++i) {
            EXPECT_TRUE(rect.intersected(rects[i]).is_empty()) << platform::utf16_to_utf8(item);
        }
        rects.push_back(rect);
    }
    // SEL_3 must toggle, and the strings file uses the same item names as the buttons file for
    // captions.
    EXPECT_TRUE(
        ParseButtonLayout(LookupText(buttons, u"KEY_ASSIGNMENT", u"BUTTON_FUNC_SEL_3")).toggle);
    EXPECT_EQ(LookupText(strings, u"KEY_ASSIGNMENT", u"BUTTON_FUNC_SEL_2"), u"Disabled");
    const Bitmap normal = LoadSkinPicture(skins, pictures, u"KEY_ASSIGNMENT", u"MAIN_NORMAL");
    ASSERT_EQ(normal.size(), layout::kSize);
    EXPECT_EQ(LoadSkinPicture(skins, pictures, u"KEY_ASSIGNMENT", u"MAIN_MASK").size(),
              layout::kSize);
    for (auto item : {u"MAIN_OVER", u"MAIN_DOWN", u"MAIN_DISABLE", u"MAIN_SET"}) {
        const Bitmap state = LoadSkinPicture(skins, pictures, u"KEY_ASSIGNMENT", item);
        ASSERT_EQ(state.size(), layout::kSize) << platform::utf16_to_utf8(item);
        // Outside the keys and controls every state picture must equal the normal one.
        EXPECT_TRUE(SameOutside(normal, state, rects)) << platform::utf16_to_utf8(item);
        // The first US key must actually change, so a state picture identical to the normal one
        // fails.
        EXPECT_NE(normal.cropped(rects[0]), state.cropped(rects[0]))
            << platform::utf16_to_utf8(item);
    }
}

} // namespace
