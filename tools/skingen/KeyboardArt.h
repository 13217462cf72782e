#pragma once

#include "platform/gfx/Bitmap.h"
#include "tools/skingen/KeyboardGeometry.h"

#include <string_view>

// The key assignment page (skin section "KEY_ASSIGNMENT"): the tab-sized pictures with the
// keyboard, "KeyboardButtons.xml" with one button per key, the big key pictures under
// "Skins/Keys/" and the Enter key's outline "Skins/EnterMask.bmp".
//
// What the page's code can rely on (page pixels; the page lies at (202, 48) in the main page):
// - The pictures "MAIN_NORMAL", "MAIN_OVER", "MAIN_DOWN" show every key and control plain,
//   under the pointer and pressed; "MAIN_DISABLE" shows every key in the disabled look (kind 1)
//   and the controls disabled; "MAIN_SET" shows every key in the function look (kind 2) and the
//   controls plain. A key button cuts its extra faces from the last two at its rectangle.
//   "MAIN_MASK" is the page's outline (white is outside).
// - "KeyboardButtons.xml", section "KEYBOARD", item "BUTTON_%d" (key index + 1): a button layout
//   whose first field is the key's picture name under "Skins/Keys/" ("key_71.png"); the rest is
//   the rectangle. Keys the layout does not have (indexes 104 … 108 in the US layout) have no
//   item. Key index 70 (Enter) is cut to "Skins/EnterMask.bmp", as large as its rectangle.
// - Key pictures are at most kKeyPictureMaxWidth wide, so drawn with the right edge at x = 462
//   their left edge stays right of x = 350; they are opaque, on the colour of the card below.
// - Controls of section "KEY_ASSIGNMENT" in "Buttons.xml" (rectangles in key_page_layout):
//   "BUTTON_KEY_TEXT" (the key's name, left-aligned label), "BUTTON_FUNC" (the assignment well:
//   its inside, one pixel in from each edge, is exactly the size of a function picture),
//   "BUTTON_FUNC_TEXT" (the function's name, left-aligned label), "BUTTON_FUNC_SEL_1..3" (toggle
//   buttons; captions "Default", "Disabled", "Function" in "Strings.xml"), "BUTTON_TRASH" (its
//   highlighted look, while a value hovers over it, is its face in "MAIN_DOWN").
// - Other layouts: for the language codes that choose another layout, "Layouts/UK/" (also "SP"
//   and "GE"), "Layouts/KR/", "Layouts/JP/" and "Layouts/PR/" hold that layout's
//   "KeyboardButtons.xml" and the pictures that differ, under the same names; an installation in
//   that language copies the folder over the plug-in folder.
namespace skingen {

class DescriptionFile;

namespace key_page_layout {
using platform::Rect;
inline constexpr platform::Size kSize{798, 532};
// The keyboard's case and the top-left corner of its keys; one key unit is kUnitPixels wide.
inline constexpr Rect kCase{28, 40, 769, 270};
inline constexpr platform::Point kKeysOrigin{42, 54};
inline constexpr int kUnitPixels = 31;
// The card below the keyboard, with the place of the key picture in it.
inline constexpr Rect kCard{28, 284, 770, 518};
inline constexpr Rect kKeyText = Rect::from_xywh(48, 316, 280, 36);
inline constexpr int kKeyPictureRight = 462;
inline constexpr int kKeyPictureMiddle = 424;
inline constexpr int kKeyPictureMaxWidth = 112;
inline constexpr Rect kFunc = Rect::from_xywh(490, 318, 58, 58);
inline constexpr Rect kFuncText = Rect::from_xywh(558, 318, 140, 58);
inline constexpr Rect kTrash = Rect::from_xywh(708, 323, 48, 48);
inline constexpr Rect kKindButtons[] = {Rect::from_xywh(490, 400, 84, 34),
                                        Rect::from_xywh(580, 400, 84, 34),
                                        Rect::from_xywh(670, 400, 84, 34)};
} // namespace key_page_layout

// The looks of a key in the page pictures.
enum class KeyLook { normal, over, down, disabled, function };

// The key's button rectangle in page pixels.
platform::Rect KeyRect(const KeySpot& spot);
// The page with every key in the look (the controls in the matching state).
platform::Bitmap DrawKeyPage(KeyLayout layout, KeyLook look);
platform::Bitmap DrawKeyPageMask();
// The key big, as the page shows the selected key.
platform::Bitmap DrawKeyPicture(const KeySpot& spot);
// The outline of a key as large as its button: black inside, white outside.
platform::Bitmap DrawKeyMask(const KeySpot& spot);

// Writes the page's pictures, "KeyboardButtons.xml" and the other layouts' folders into the
// plug-in folder and adds the section "KEY_ASSIGNMENT" to the descriptions.
bool WriteKeyAssignmentArt(std::u16string_view plugin_folder, DescriptionFile& skins,
                           DescriptionFile& buttons, DescriptionFile& strings);

} // namespace skingen
