/*
 * Produces the function panel's skin: three whole-panel pictures, one per control state, a picture
 * for each catalogue function in one folder per category, and the matching entries in the skin,
 * button and string descriptions. WriteFunctionPanelArt drives the pass. DrawFunctionPanel builds
 * each panel picture from the frame, tab, drop-down and tile helpers. WriteCategory walks one row
 * of kCategories. A failed write clears a shared result flag but does not stop the pass. All
 * rectangles come from function_panel_layout, so the pictures and the Layout strings in the
 * descriptions agree.
 */
#include "tools/skingen/FunctionPanelArt.h"

#include "platform/base/Format.h"
#include "platform/base/Path.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/PictureLoading.h"
#include "settings/FunctionCodes.h"
#include "tools/skingen/ButtonArt.h"
#include "tools/skingen/DescriptionFile.h"
#include "tools/skingen/FunctionIcons.h"
#include "tools/skingen/FunctionTexts.h"
#include "tools/skingen/Palette.h"
#include "tools/skingen/Shapes.h"
#include "tools/skingen/TextWrap.h"

#include <algorithm>
#include <tuple>

namespace skingen {
namespace {

using platform::Bitmap;
using platform::Rect;
using platform::path::join;
using namespace function_panel_layout;

// Section for the panel's own items: the three main pictures, both tabs and the category
// drop-down.
constexpr std::u16string_view kSection = u"FUNCTION_DLG";

// One row per category page, written in this order. Each row gives its buttons to that many
// consecutive codes from first_code: Mode switch takes 0x101 to 0x10C, which fills all twelve grid
// places; DPI takes 0x191 to 0x197.
constexpr FunctionCategory kCategories[] = {
    {80, u"MODE_SWITCH", u"FUNC_Mode switch", u"ModeSwitch", 12, 0x101},
    {81, u"INSTANT_KB_MODE_SWITCH", u"FUNC_Instant_KB_Mode_switch", u"InsKBSwitch", 3, 0x141},
    {82, u"INSTANT_MOUSE_MODE_SWITCH", u"FUNC_Instant_Mouse_Mode_switch", u"InsMouseSwitch", 3,
     0x121},
    {83, u"INSTANT_KB_MOUSE_MODE_SWITCH", u"FUNC_Instant_KB_Mouse_Mode_switch", u"InsKBMouseSwitch",
     3, 0x161},
    {84, u"DPI_SWITCH", u"FUNC_DPISWITCH", u"DPI", 7, 0x191},
    {85, u"SNIPER", u"FUNC_Sniper", u"Sniper", 1, 0x190},
    {86, u"LAUNCH_PROGRAM", u"FUNC_Quick Launch Function", u"Launch", 1, 0x180},
    {87, u"MOUSE_FUNC", u"FUNC_Mouse function", u"MouseFunc", 8, 0x1A1},
    {88, u"MEDIA_FUNC", u"FUNC_Multi Media", u"Media", 7, 0x1C1},
};

// Common to all states. The category caption sits just above the drop-down at y 82. The note
// starts at y 356, below the last tile row, which ends at 136 + 2 * 70 + 58 = 334.
void DrawFrame(Bitmap& panel) {
    draw_dialog_frame(panel, kTabBand);
    platform::Canvas(panel).draw_text(u"CATEGORY", Rect::from_xywh(16, 60, 268, 18),
                                      palette::font(12, 700), palette::kMutedText);
    draw_note(panel,
              u"Drag a function onto the well of the key page to give it to the selected key. "
              u"Point at a picture to see its name.",
              Rect::from_xywh(16, 356, 268, 80));
}

// The normal state draws nothing and leaves the band as the frame drew it. Down adds a 3-pixel
// accent bar inset 12: for kAdvanceTab (x 12 to 146) the bar runs from x 24 to 134.
void DrawTab(Bitmap& panel, const Rect& rect, ArtState state) {
    if (state == ArtState::over) {
        fill_round_rect(panel, rect, 6, palette::kSurfaceHover);
    } else if (state == ArtState::down) {
        fill_round_rect(panel, rect, 6, palette::kSurface);
        platform::Canvas(panel).fill(
            {rect.left + 12, rect.bottom - 3, rect.right - 12, rect.bottom}, palette::kAccent);
    }
}

// The triangle is 10 wide, 6 high and points down. Its centre is x = 284 - 18 = 266 and y = 82 +
// 34 / 2 = 99.
void DrawCategoryButton(Bitmap& panel, ArtState state) {
    const Rect& rect = kCategoryButton;
    draw_button(panel, rect, ButtonRole::secondary, state);
    const double x = rect.right - 18;
    const double y = rect.top + rect.height() / 2.0;
    const double corners[6] = {x - 5, y - 3, x + 5, y - 3, x, y + 3};
    fill_triangle(panel, corners, palette::kMutedText);
}

// Function buttons show a tile only under the pointer and pressed, so that places without a
// button stay empty on every page.
void DrawFunctionTiles(Bitmap& panel, ArtState state) {
    if (state != ArtState::over && state != ArtState::down) {
        return;
    }
    // Every one of the kMaxButtons places gets a tile, whatever a category's count, because one
    // panel picture serves every page.
    for (int i = 0; i < kMaxButtons; ++i) {
        const Rect rect = FunctionButtonRect(i);
        fill_round_rect(panel, rect, 8,
                        state == ArtState::over ? palette::kSurfaceHover : palette::kAccentDown);
        stroke_round_rect(panel, rect, 8, 1, palette::kAccentHover);
    }
}

// Builds the comma-separated label, left, top, width, height, tip and toggle flag. For button 5:
// column 5 % 4 = 1 and row 5 / 4 = 1, so it gives "BUTTON_MODE_6,86,206,58,58,<tip>,FALSE".
std::u16string Layout(std::u16string_view label, const Rect& r, std::u16string_view tip,
                      bool toggle) {
    return platform::format(u"%s,%d,%d,%d,%d,%s,%s", label, r.left, r.top, r.width(), r.height(),
                            tip, toggle ? u"TRUE" : u"FALSE");
}

// Lowercase hex with no prefix: 0x1C5 gives "func_1c5.png".
std::u16string IconName(int32_t code) {
    return platform::format(u"func_%x.png", code);
}

// Linear search in which the first entry with the key wins; a missing key gives an empty view.
std::u16string_view TextOf(std::span<const NamedText> texts, std::u16string_view key) {
    auto found = std::find_if(texts.begin(), texts.end(),
                              [&](const NamedText& text) { return text.key == key; });
    return found == texts.end() ? std::u16string_view() : found->text;
}

// Looks up the catalogue row's name key in the English names. It is empty when the code has no row
// or the key has no text, and the button's tip is then empty.
std::u16string_view FunctionName(int32_t code) {
    const settings::FunctionRow* row = settings::FindFunction(code);
    return row ? TextOf(FunctionNameTexts(), row->name) : std::u16string_view();
}

// Holds references to the caller's three files, so it must not outlive them.
struct Documents {
    DescriptionFile& skins;
    DescriptionFile& buttons;
    DescriptionFile& strings;
};

// A category's pictures into its folder and its section into the descriptions.
bool WriteCategory(std::u16string_view func_list, const FunctionCategory& category,
                   Documents& documents) {
    const std::u16string folder = join(func_list, category.folder);
    bool ok = platform::path::create_folders(folder);
    const std::u16string section = SectionElement(category.section);
    for (int i = 0; i < category.buttons; ++i) {
        const int32_t code = category.first_code + i;
        const std::u16string item = platform::format(u"BUTTON_MODE_%d", i + 1);
        // The save is evaluated before the flag, so pictures are still written after an earlier
        // failure, including a failed create_folders. Items count from 1, so i = 0 gives
        // BUTTON_MODE_1.
        ok = platform::save_png(DrawFunctionIcon(code), join(folder, IconName(code))) && ok;
        documents.skins.add(section, item, IconName(code));
        documents.buttons.add(section, item,
                              Layout(item, FunctionButtonRect(i), FunctionName(code), false));
    }
    return ok;
}

// Here a failed create_folders skips the save.
bool WriteOwnPicture(std::u16string_view func_list, std::u16string_view folder,
                     std::u16string_view name, const Bitmap& picture) {
    const std::u16string path = join(func_list, folder);
    return platform::path::create_folders(path) && platform::save_png(picture, join(path, name));
}

// The drop-down has an empty caption, so it gets a layout entry but no string entry.
void AddPanelSection(Documents& documents) {
    const std::tuple<std::u16string_view, Rect, bool, std::u16string_view> controls[] = {
        {u"BUTTON_ADVANCE", kAdvanceTab, true, u"Functions"},
        {u"BUTTON_MACRO", kMacroTab, true, u"Macros"},
        {u"BUTTON_ADV_LIST", kCategoryButton, false, u""},
    };
    for (const auto& [item, rect, toggle, caption] : controls) {
        documents.buttons.add(kSection, item, Layout(item, rect, u"", toggle));
        if (!caption.empty()) {
            documents.strings.add(kSection, item, caption);
        }
    }
}

// Covers whole tables, including SINGLE_KEY and MACRO, whose pictures are written apart from the
// categories.
void AddCatalogueTexts(DescriptionFile& strings) {
    for (const NamedText& text : FunctionNameTexts()) {
        strings.add(u"FUNC_STRING", text.key, text.text);
    }
    for (const NamedText& text : CategoryNameTexts()) {
        strings.add(u"FUNC_ADVANCE", text.key, text.text);
    }
}

} // namespace

std::span<const FunctionCategory> FunctionCategories() {
    return kCategories;
}

// Only U+0020 is replaced: "FUNC_Quick Launch Function" becomes "FUNC_Quick_Launch_Function".
std::u16string SectionElement(std::u16string_view section) {
    std::u16string name(section);
    std::replace(name.begin(), name.end(), u' ', u'_');
    return name;
}

// Each control gets the same state, and later steps paint over earlier ones.
Bitmap DrawFunctionPanel(ArtState state) {
    Bitmap panel(kPanelSize);
    DrawFrame(panel);
    DrawTab(panel, kAdvanceTab, state);
    DrawTab(panel, kMacroTab, state);
    DrawCategoryButton(panel, state);
    DrawFunctionTiles(panel, state);
    return panel;
}

bool WriteFunctionPanelArt(std::u16string_view plugin_folder, DescriptionFile& skins,
                           DescriptionFile& buttons, DescriptionFile& strings) {
    const std::u16string skins_folder = join(plugin_folder, u"Skins");
    const std::u16string func_list = join(skins_folder, u"FuncList");
    // The result is false if any folder or picture failed. Every step is still tried and every
    // description entry is still added.
    bool ok = platform::path::create_folders(func_list);
    const std::pair<ArtState, std::u16string_view> states[] = {
        {ArtState::normal, u"NORMAL"}, {ArtState::over, u"OVER"}, {ArtState::down, u"DOWN"}};
    for (const auto& [state, suffix] : states) {
        const std::u16string name = platform::format(u"function_%s.png", suffix);
        ok = platform::save_png(DrawFunctionPanel(state), join(skins_folder, name)) && ok;
        skins.add(kSection, platform::format(u"MAIN_%s", suffix), name);
    }
    Documents documents{skins, buttons, strings};
    for (const FunctionCategory& category : kCategories) {
        ok = WriteCategory(func_list, category, documents) && ok;
    }
    ok = WriteOwnPicture(func_list, u"SingleKey", u"single_key.png", DrawSingleKeyIcon()) && ok;
    ok = WriteOwnPicture(func_list, u"Macro", u"macro.png", DrawMacroIcon()) && ok;
    AddPanelSection(documents);
    AddCatalogueTexts(strings);
    return ok;
}

} // namespace skingen
