#pragma once

#include "platform/gfx/Bitmap.h"
#include "tools/skingen/WarningArt.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The function panel (skin section "FUNCTION_DLG") and its nine category pages, with the
// function pictures under "Skins/FuncList/".
//
// What the panel's code can rely on (panel pixels):
// - The panel is kPanelSize; its pictures "MAIN_NORMAL", "MAIN_OVER", "MAIN_DOWN" show the
//   controls plain, under the pointer and pressed. The macro tab's page goes at (0, 48).
// - "BUTTON_ADVANCE" and "BUTTON_MACRO" are toggle buttons (the shown tab checked);
//   "BUTTON_ADV_LIST" is a drop-down face whose caption (left, margin 12) is the category name.
// - Each category's skin section is its section key with every blank written "_" (an element
//   name cannot hold a blank): "FUNC_Mode_switch", "FUNC_Instant_KB_Mode_switch", …,
//   "FUNC_Quick_Launch_Function", "FUNC_Mouse_function", "FUNC_Multi_Media". In it, item
//   "BUTTON_MODE_%d" of "Skins.xml" names the button's picture, a file in the category's folder
//   under "Skins/FuncList/" ("func_1c5.png"); the same item of "Buttons.xml" places the button
//   (the same grid for every category) and carries the function's name as its tool tip.
// - A function button's faces show only a tile under the pointer and pressed; its picture is
//   drawn over the face with its transparency, one pixel in from each edge (kFunctionButton is
//   the picture's size plus that pixel all round).
// - "Skins/FuncList/SingleKey/single_key.png" and "Skins/FuncList/Macro/macro.png" are the
//   pictures of a key or key combination and of a macro without a picture of its own.
namespace skingen {

class DescriptionFile;

namespace function_panel_layout {
using platform::Rect;
inline constexpr platform::Size kPanelSize{300, 640};
inline constexpr int kTabBand = 48;
inline constexpr Rect kAdvanceTab = Rect::from_xywh(12, 8, 134, 32);
inline constexpr Rect kMacroTab = Rect::from_xywh(154, 8, 134, 32);
inline constexpr Rect kCategoryButton = Rect::from_xywh(16, 82, 268, 34);
inline constexpr platform::Size kFunctionButton{58, 58};
inline constexpr int kColumns = 4;
inline constexpr int kMaxButtons = 12;
// Button i (from 0) of a page.
constexpr Rect FunctionButtonRect(int i) {
    return Rect::from_xywh(18 + (i % kColumns) * 68, 136 + (i / kColumns) * 70,
                           kFunctionButton.width, kFunctionButton.height);
}
} // namespace function_panel_layout

// A category of the catalogue as the panel offers it.
struct FunctionCategory {
    int code;
    std::u16string_view name_key;
    std::u16string_view section; // as the catalogue names it, blanks and all
    std::u16string_view folder;
    int buttons;
    int32_t first_code;
};
std::span<const FunctionCategory> FunctionCategories();
// The element name of a category's section in the description files.
std::u16string SectionElement(std::u16string_view section);

platform::Bitmap DrawFunctionPanel(ArtState state);

// Writes the panel's pictures and the function pictures into the plug-in folder and adds the
// panel's and the categories' sections, "FUNC_STRING" and "FUNC_ADVANCE" to the descriptions.
bool WriteFunctionPanelArt(std::u16string_view plugin_folder, DescriptionFile& skins,
                           DescriptionFile& buttons, DescriptionFile& strings);

} // namespace skingen
