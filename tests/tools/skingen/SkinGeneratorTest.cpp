/*
 * Checks the pictures and description files that skingen writes for the hub and the plug-in, each
 * into a fresh temporary folder. The areas covered are warning dialogs, control pictures, tray
 * notice art, the hub window mask, and the buttons and state pictures of the main page and both
 * tabs. The usual pattern is to write the skins, load the XML files, look up an item's layout text
 * and parse its rectangle. The rectangle must then lie inside its picture and apart from the
 * others, and SameOutside confirms that state pictures change only inside them.
 */
#include "platform/base/Path.h"
#include "platform/base/Text.h"
#include "platform/gfx/PictureLoading.h"
#include "tests/support/TempFolder.h"
#include "tests/tools/skingen/SameOutside.h"
#include "tools/skingen/PageArt.h"
#include "tools/skingen/Stage.h"
#include "tools/skingen/TabArt.h"
#include "ui/skin/ButtonLayout.h"
#include "ui/skin/NoticeLayout.h"
#include "ui/skin/SkinPictures.h"
#include "ui/skin/WarningLayout.h"
#include "ui/xml/DescriptionFile.h"

#include <gtest/gtest.h>

namespace {

using platform::Bitmap;
using platform::Rect;

// What differs between the hub and the plug-in: the writer, the names of its skins and buttons
// files, its warning picture folder, and its highest warning kind.
struct Program {
    const char* name;
    bool (*write)(std::u16string_view);
    const char16_t* skins;
    const char16_t* buttons;
    const char16_t* warn_folder;
    int32_t last_kind;
};

// The hub has only warning kind 0; the plug-in has kinds 0 to 11.
const Program kPrograms[] = {
    {"hub", skingen::WriteHubSkins, u"FrameSkins.xml", u"FrameButtons.xml", u"FrameSkins/Warn", 0},
    {"plug-in", skingen::WritePluginSkins, u"Skins.xml", u"Buttons.xml", u"Skins/Warn", 11},
};

TEST(SkinGenerator, WarningPicturesFitTheirButtonLayouts) {
    for (const Program& program : kPrograms) {
        SCOPED_TRACE(program.name);
        // Each program writes into its own fresh folder, so one program's files cannot satisfy the
        // other's checks.
        TempFolder folder;
        ASSERT_TRUE(program.write(folder.folder16()));
        CXmlDocument skins;
        CXmlDocument buttons;
        ASSERT_TRUE(LoadDescriptionFile(skins, folder.folder16(), program.skins));
        ASSERT_TRUE(LoadDescriptionFile(buttons, folder.folder16(), program.buttons));
        const std::u16string warn = platform::path::join(folder.folder16(), program.warn_folder);
        for (int32_t kind = 0; kind <= program.last_kind; ++kind) {
            SCOPED_TRACE(kind);
            const DialogPictures pictures = LoadDialogPictures(skins, warn, WarningSection(kind));
            ASSERT_FALSE(pictures.normal.is_empty());
            EXPECT_EQ(pictures.over.size(), pictures.normal.size());
            EXPECT_EQ(pictures.down.size(), pictures.normal.size());
            // Any empty item name is skipped, so a kind with a single button still passes.
            const WarningButtonItems items = WarningButtonsFor(kind);
            std::vector<Rect> rects;
            for (auto item : {items.first, items.second, kWarningTitleItem}) {
                if (item.empty()) {
                    continue;
                }
                const ButtonLayout layout =
                    ParseButtonLayout(LookupText(buttons, kWarningButtonSection, item));
                EXPECT_FALSE(layout.rect.is_empty());
                // Intersecting with the picture's bounds leaves the rectangle unchanged only when
                // it lies entirely inside the picture.
                EXPECT_EQ(layout.rect.intersected(pictures.normal.bounds()), layout.rect);
                rects.push_back(layout.rect);
            }
            // The state pictures differ from the background only where the buttons are, and
            // they do differ there.
            EXPECT_TRUE(SameOutside(pictures.normal, pictures.over, rects));
            EXPECT_TRUE(SameOutside(pictures.normal, pictures.down, rects));
            // rects[0] is the first non-empty item; the over picture must differ there, so an over
            // picture equal to normal fails.
            EXPECT_NE(pictures.normal.cropped(rects[0]), pictures.over.cropped(rects[0]));
        }
        // The message is part of the picture: no two kinds look alike.
        if (program.last_kind > 0) {
            EXPECT_NE(LoadDialogPictures(skins, warn, u"WARN_1").normal,
                      LoadDialogPictures(skins, warn, u"WARN_2").normal);
        }
    }
}

TEST(SkinGenerator, ControlPicturesHaveTheirGrids) {
    TempFolder folder;
    ASSERT_TRUE(skingen::WritePluginSkins(folder.folder16()));
    const std::u16string skins = folder.folder16() + u"Skins/";
    const Bitmap grid = platform::load_bitmap(skins + u"ScrollBar.png");
    ASSERT_FALSE(grid.is_empty());
    // The three checks require a grid of 8 columns by 9 rows of square cells; for example, 128x144
    // gives 16-pixel cells.
    EXPECT_EQ(grid.height() % 9, 0);
    EXPECT_EQ(grid.width() % 8, 0);
    EXPECT_EQ(grid.width() / 8, grid.height() / 9);
    for (auto name : {u"arrow_normal2.png", u"arrow_down2.png", u"menu_normal.jpg",
                      u"menu_over.jpg", u"menu_down.jpg"}) {
        EXPECT_FALSE(platform::load_bitmap(skins + name).is_empty());
    }
    CXmlDocument strings;
    ASSERT_TRUE(LoadDescriptionFile(strings, folder.folder16(), u"Strings.xml"));
    EXPECT_EQ(LookupText(strings, u"WARN_DLG", u"BUTTON_CANCEL_2"), u"No");
    EXPECT_EQ(LookupText(strings, u"GLOBAL", u"FONT"), u"DejaVu Sans");
}

TEST(SkinGenerator, TrayPicturesFitTheNoticeLayoutAndItsTextsAreThere) {
    TempFolder folder;
    ASSERT_TRUE(skingen::WriteProgramFiles(folder.folder16()));
    const std::u16string pictures = folder.folder16() + u"Tray/";
    // The notice card must match notice_layout's size, and the swatch must match the size of its
    // rectangle.
    const Bitmap card = platform::load_bitmap(pictures + u"Notice.png");
    EXPECT_EQ(card.size(), notice_layout::kNoticeSize);
    const Bitmap swatch = platform::load_bitmap(pictures + u"Swatch.png");
    EXPECT_EQ(swatch.size(), notice_layout::kSwatch.size());
    EXPECT_EQ(swatch.color_at(swatch.width() / 2, swatch.height() / 2),
              platform::rgb(255, 255, 255));
    EXPECT_EQ(swatch.color_at(0, 0).a, 0); // round: the corners stay clear
    EXPECT_FALSE(platform::load_bitmap(pictures + u"TrayIcon.png").is_empty());
    CXmlDocument strings;
    ASSERT_TRUE(LoadDescriptionFile(strings, folder.folder16(), u"Strings.xml"));
    EXPECT_EQ(LookupText(strings, u"GLOBAL", u"LANG"), u"US");
    // Every text the tray notice uses must be present in its strings section.
    for (auto item :
         {notice_layout::kModeText, notice_layout::kConnectedText, notice_layout::kDisconnectedText,
          notice_layout::kOpenHubText, notice_layout::kQuitText}) {
        EXPECT_FALSE(LookupText(strings, notice_layout::kStringsSection, item).empty());
    }
}

TEST(SkinGenerator, ReportsAFolderItCannotWrite) {
    TempFolder folder;
    // A file named file blocks the path, so creating file/hub beneath it cannot succeed and
    // WriteHubSkins must report that by returning false.
    put_file(folder.folder() + "file", "x");
    EXPECT_FALSE(skingen::WriteHubSkins(folder.folder16() + u"file/hub"));
}

} // namespace

namespace {

TEST(SkinGenerator, HubWindowIsShapedByItsMaskAndHasASurfaceOfTheSameSize) {
    TempFolder folder;
    ASSERT_TRUE(skingen::WriteHubSkins(folder.folder16()));
    CXmlDocument skins;
    ASSERT_TRUE(LoadDescriptionFile(skins, folder.folder16(), u"FrameSkins.xml"));
    const std::u16string pictures = folder.folder16() + u"skins";
    const Bitmap mask = LoadSkinPicture(skins, pictures, u"BASE", u"BK_MASK");
    const Bitmap surface = LoadSkinPicture(skins, pictures, u"BASE", u"BK_NORMAL");
    ASSERT_EQ(mask.size(), (platform::Size{1000, 640}));
    EXPECT_EQ(surface.size(), mask.size());
    const auto region = BuildRegionFromMask(mask);
    ASSERT_TRUE(region);
    // The region spans the full 1000x640 bounds but leaves out the two tested corners, while the
    // top middle and a point 14 pixels in from the corner are inside.
    EXPECT_EQ(region->bounds(), Rect(0, 0, 1000, 640));
    EXPECT_FALSE(region->contains({0, 0})) << "rounded corners";
    EXPECT_FALSE(region->contains({999, 639}));
    EXPECT_TRUE(region->contains({500, 0}));
    EXPECT_TRUE(region->contains({14, 14}));
    EXPECT_EQ(LookupText(skins, u"DEBUG", u"DEBUG"), u"0");
}

TEST(SkinGenerator, MainPageButtonsLieApartInsideThePageAndOnlyTheyChangeWithTheirState) {
    TempFolder folder;
    ASSERT_TRUE(skingen::WritePluginSkins(folder.folder16()));
    CXmlDocument skins;
    CXmlDocument buttons;
    ASSERT_TRUE(LoadDescriptionFile(skins, folder.folder16(), u"Skins.xml"));
    ASSERT_TRUE(LoadDescriptionFile(buttons, folder.folder16(), u"Buttons.xml"));
    // The MAIN section supplies the mask and all four state pictures, each 1000x640.
    const DialogPictures page = LoadDialogPictures(skins, folder.folder16() + u"Skins", u"MAIN");
    ASSERT_EQ(page.mask.size(), (platform::Size{1000, 640}));
    for (const Bitmap* state : {&page.normal, &page.over, &page.down, &page.disabled}) {
        EXPECT_EQ(state->size(), page.mask.size());
    }
    std::vector<Rect> rects;
    // Each button's rectangle in Buttons.xml must equal the one the generator drew with, lie
    // inside the page, and overlap no earlier button.
    for (const skingen::PageButton& button : skingen::PageButtons()) {
        const Rect rect = ParseButtonLayout(LookupText(buttons, u"MAIN", button.item)).rect;
        EXPECT_EQ(rect, button.rect) << platform::utf16_to_utf8(button.item);
        EXPECT_EQ(rect.intersected(Rect(0, 0, 1000, 640)), rect);
        for (const Rect& other : rects) {
            EXPECT_TRUE(rect.intersected(other).is_empty()) << platform::utf16_to_utf8(button.item);
        }
        rects.push_back(rect);
    }
    // Outside the buttons, the over, down and disabled pages must equal the normal one.
    EXPECT_TRUE(SameOutside(page.normal, page.over, rects));
    EXPECT_TRUE(SameOutside(page.normal, page.down, rects));
    EXPECT_TRUE(SameOutside(page.normal, page.disabled, rects));
    EXPECT_FALSE(platform::load_bitmap(folder.folder16() + u"Skins/Profie_Image/Link picture-1.jpg")
                     .is_empty());
}

// The performance and lighting tabs: pictures of the tab's size that fit the page between its
// tab band and its bottom buttons, controls apart and inside, only they changing with the state.
TEST(SkinGenerator, TabControlsLieApartInsideTheTabAndOnlyTheyChangeWithTheirState) {
    TempFolder folder;
    ASSERT_TRUE(skingen::WritePluginSkins(folder.folder16()));
    CXmlDocument skins;
    CXmlDocument buttons;
    ASSERT_TRUE(LoadDescriptionFile(skins, folder.folder16(), u"Skins.xml"));
    ASSERT_TRUE(LoadDescriptionFile(buttons, folder.folder16(), u"Buttons.xml"));
    const platform::Size size = skingen::tab_layout::kSize;
    // The tab is drawn at (202, 48) on the 1000-pixel-wide page, so it must end by x 1000 and
    // above y 592, where the bottom buttons begin.
    EXPECT_LE(202 + size.width, 1000);
    EXPECT_LE(48 + size.height, 592) << "above the page's OK, Cancel and Apply";
    // The lighting tab's brightness cells, which the tab frames itself.
    const Rect cells{63, 63, 371, 104};
    // Both tabs go through the same checks, driven by their TabArt section name and items.
    for (const skingen::TabArt* art : {&skingen::PerformanceTabArt(), &skingen::LightTabArt()}) {
        const std::string section = platform::utf16_to_utf8(art->section);
        const DialogPictures tab =
            LoadDialogPictures(skins, folder.folder16() + u"Skins", art->section);
        for (const Bitmap* state : {&tab.normal, &tab.over, &tab.down}) {
            EXPECT_EQ(state->size(), size) << section;
        }
        std::vector<Rect> rects;
        for (const skingen::TabItem& item : art->items) {
            // The rectangle checked is the generator's item.rect; the buttons file is only
            // required to have some text for the item.
            const std::u16string text = LookupText(buttons, art->section, item.item);
            EXPECT_FALSE(text.empty()) << section << " " << platform::utf16_to_utf8(item.item);
            const Rect rect = item.rect;
            EXPECT_EQ(rect.intersected(Rect::from_size(size)), rect);
            // The cells rule applies only to the lighting tab; for the performance tab the second
            // operand is always true.
            EXPECT_TRUE(rect.intersected(cells).is_empty() || art != &skingen::LightTabArt());
            for (const Rect& other : rects) {
                EXPECT_TRUE(rect.intersected(other).is_empty())
                    << platform::utf16_to_utf8(item.item);
            }
            rects.push_back(rect);
        }
        // As on the main page, only the control rectangles may change between the normal, over and
        // down pictures.
        EXPECT_TRUE(SameOutside(tab.normal, tab.over, rects)) << section;
        EXPECT_TRUE(SameOutside(tab.normal, tab.down, rects)) << section;
    }
}

} // namespace
