#include "platform/base/Format.h"
#include "platform/base/Path.h"
#include "platform/base/Text.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/PictureLoading.h"
#include "tests/support/TempFolder.h"
#include "tests/ui/skin/ScreenshotReference.h"
#include "tools/skingen/FunctionIcons.h"
#include "tools/skingen/FunctionPanelArt.h"
#include "tools/skingen/KeyboardArt.h"
#include "tools/skingen/Palette.h"
#include "tools/skingen/Stage.h"
#include "ui/skin/ButtonLayout.h"
#include "ui/xml/DescriptionFile.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

// The function panel and the key page as a user sees them: the generated pictures with the
// function pictures and captions put where the code puts them, compared with the reviewed
// references (ScreenshotReference.h).
namespace {

using platform::Bitmap;
using platform::Rect;
using platform::path::join;
namespace panel = skingen::function_panel_layout;
namespace page = skingen::key_page_layout;

void Caption(Bitmap& target, std::u16string_view text, Rect rect, int height,
             platform::TextAlign align = platform::TextAlign::center) {
    platform::Canvas(target).draw_text(text, rect, skingen::palette::font(height),
                                       skingen::palette::kText, {align, true});
}

// The pictures a panel page shows, from the written files.
class ComposedArt : public ::testing::Test {
public:
    static void SetUpTestSuite() {
        folder_ = new TempFolder;
        ASSERT_TRUE(skingen::WritePluginSkins(Folder()));
    }
    static void TearDownTestSuite() { delete folder_; }
    static std::u16string Folder() { return folder_->folder16(); }
    static inline TempFolder* folder_ = nullptr;
};

// Every function button of every category names a picture of its folder, placed inside the
// panel apart from the others, with the function's name as its tool tip; the pictures of a
// category all differ; the names of every code and category are in the strings.
TEST_F(ComposedArt, EveryFunctionButtonHasItsOwnPictureNameAndPlace) {
    CXmlDocument skins, buttons, strings;
    ASSERT_TRUE(LoadDescriptionFile(skins, Folder(), u"Skins.xml"));
    ASSERT_TRUE(LoadDescriptionFile(buttons, Folder(), u"Buttons.xml"));
    ASSERT_TRUE(LoadDescriptionFile(strings, Folder(), u"Strings.xml"));
    for (const skingen::FunctionCategory& category : skingen::FunctionCategories()) {
        SCOPED_TRACE(platform::utf16_to_utf8(category.folder));
        const std::u16string section = skingen::SectionElement(category.section);
        EXPECT_EQ(section.find(u' '), std::u16string::npos);
        EXPECT_FALSE(LookupText(strings, u"FUNC_ADVANCE", category.name_key).empty());
        std::vector<Bitmap> pictures;
        for (int i = 1; i <= category.buttons; ++i) {
            const std::u16string item = platform::format(u"BUTTON_MODE_%d", i);
            const std::u16string file = join(join(Folder(), u"Skins/FuncList"), category.folder);
            const Bitmap picture =
                platform::load_bitmap(join(file, LookupText(skins, section, item)));
            ASSERT_EQ(picture.size(), skingen::kFunctionIconSize) << i;
            const ButtonLayout layout = ParseButtonLayout(LookupText(buttons, section, item));
            EXPECT_EQ(layout.rect, panel::FunctionButtonRect(i - 1));
            // The mode switch page ends in three codes without a name: one empty frame each.
            const bool named = category.code != 80 || i <= 9;
            EXPECT_EQ(layout.tip.empty(), !named) << i;
            if (named) {
                for (const Bitmap& other : pictures) {
                    EXPECT_NE(picture, other) << i;
                }
                pictures.push_back(picture);
            }
        }
        EXPECT_EQ(
            LookupText(skins, section, platform::format(u"BUTTON_MODE_%d", category.buttons + 1)),
            u"");
    }
    for (auto key : {u"MODE_SWITCH1", u"VOLUMN_UP", u"BACKWRARD", u"SINGLE_KEY", u"MACRO"}) {
        EXPECT_FALSE(LookupText(strings, u"FUNC_STRING", key).empty())
            << platform::utf16_to_utf8(key);
    }
    for (int i = 0; i < panel::kMaxButtons; ++i) {
        const Rect rect = panel::FunctionButtonRect(i);
        EXPECT_EQ(rect.intersected(
                      {0, panel::kTabBand, panel::kPanelSize.width, panel::kPanelSize.height}),
                  rect);
        EXPECT_TRUE(rect.intersected(panel::kCategoryButton).is_empty());
    }
}

// Each category page composed: its pictures blended over the panel one pixel in, the category
// name on the category button, the tab captions.
TEST_F(ComposedArt, PanelPagesComposeIntoPictures) {
    CXmlDocument skins, strings;
    ASSERT_TRUE(LoadDescriptionFile(skins, Folder(), u"Skins.xml"));
    ASSERT_TRUE(LoadDescriptionFile(strings, Folder(), u"Strings.xml"));
    const Bitmap background = platform::load_bitmap(join(Folder(), u"Skins/function_NORMAL.png"));
    ASSERT_EQ(background.size(), panel::kPanelSize);
    const Bitmap down = platform::load_bitmap(join(Folder(), u"Skins/function_DOWN.png"));
    for (const skingen::FunctionCategory& category : skingen::FunctionCategories()) {
        Bitmap shot = background;
        platform::Canvas canvas(shot);
        canvas.copy(down, panel::kAdvanceTab, panel::kAdvanceTab.top_left());
        Caption(shot, u"Functions", panel::kAdvanceTab, 14);
        Caption(shot, u"Macros", panel::kMacroTab, 14);
        Caption(shot, LookupText(strings, u"FUNC_ADVANCE", category.name_key),
                panel::kCategoryButton.inflated(-12, 0), 14, platform::TextAlign::left);
        const std::u16string section = skingen::SectionElement(category.section);
        for (int i = 0; i < category.buttons; ++i) {
            const std::u16string item = platform::format(u"BUTTON_MODE_%d", i + 1);
            const std::u16string folder = join(join(Folder(), u"Skins/FuncList"), category.folder);
            const Bitmap icon =
                platform::load_bitmap(join(folder, LookupText(skins, section, item)));
            canvas.blend(icon, panel::FunctionButtonRect(i).top_left() + platform::Point{1, 1});
        }
        EXPECT_NE(shot, background);
        EXPECT_EQ(CompareWithReference("function_panel_" + platform::utf16_to_utf8(category.folder),
                                       shot),
                  "");
    }
}

Bitmap Picture(std::u16string_view relative) {
    return platform::load_bitmap(join(ComposedArt::Folder(), relative));
}

// The page's face of a control or key in another state, as its button shows it.
void Face(Bitmap& target, std::u16string_view picture, const Rect& rect) {
    platform::Canvas(target).copy(Picture(picture), rect, rect.top_left());
}

// The key page with Enter selected, F1 holding "volume up" (kind 2) and Esc disabled (kind 1).
Bitmap ComposeKeyPage() {
    Bitmap tab = Picture(u"Skins/keyboard_normal.png");
    const auto spots = skingen::KeySpots(KeyLayout::us);
    auto rect_of = [&](int index) {
        return skingen::KeyRect(*std::find_if(spots.begin(), spots.end(),
                                              [&](const auto& s) { return s.index == index; }));
    };
    Face(tab, u"Skins/keyboard_down.png", rect_of(70));
    Face(tab, u"Skins/keyboard_set.png", rect_of(1));
    Face(tab, u"Skins/keyboard_disable.png", rect_of(0));
    Face(tab, u"Skins/keyboard_down.png", page::kKindButtons[2]);
    const char16_t* kinds[] = {u"Default", u"Disabled", u"Function"};
    for (int i = 0; i < 3; ++i) {
        Caption(tab, kinds[i], page::kKindButtons[i], 14);
    }
    Caption(tab, u"Enter", page::kKeyText, 20, platform::TextAlign::left);
    const Bitmap key = Picture(u"Skins/Keys/key_71.png");
    EXPECT_GE(page::kKeyPictureRight - key.width(), 350);
    platform::Canvas canvas(tab);
    canvas.copy(key,
                {page::kKeyPictureRight - key.width(), page::kKeyPictureMiddle - key.height() / 2});
    canvas.blend(Picture(u"Skins/FuncList/Media/func_1c5.png"),
                 page::kFunc.top_left() + platform::Point{1, 1});
    Caption(tab, u"Volume up", page::kFuncText.inflated(-8, 0), 15, platform::TextAlign::left);
    return tab;
}

// The main page with the key tab and the panel docked at its right edge.
TEST_F(ComposedArt, KeyPageWithThePanelBesideIt) {
    Bitmap shot(1000 + panel::kPanelSize.width, 640);
    platform::Canvas canvas(shot);
    canvas.copy(Picture(u"Skins/main_NORMAL.png"), {0, 0});
    canvas.copy(Picture(u"Skins/main_DOWN.png"), Rect::from_xywh(388, 7, 150, 33), {388, 7});
    canvas.copy(ComposeKeyPage(), {202, 48});
    Bitmap panel_shot = Picture(u"Skins/function_NORMAL.png");
    canvas.copy(panel_shot, {1000, 0});
    EXPECT_EQ(Picture(u"Skins/keyboard_normal.png").size(), page::kSize);
    EXPECT_EQ(CompareWithReference("key_page_with_panel", shot), "");
}

} // namespace
