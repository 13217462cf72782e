#pragma once

#include "platform/gfx/Geometry.h"
#include "ui/strings/KeyLayout.h"

#include <string_view>
#include <vector>

// Where each key of the keyboard picture sits, per layout. Places are in quarter key units
// (a plain key is 4 × 4): the main block is 60 wide, the navigation keys start at 62 and the
// keypad at 76; the function-key row is row 0 and the five rows below it start at 6, 10, 14, 18
// and 22. A key the layout does not have is left out.
namespace skingen {

struct KeySpot {
    int index; // key index, 0 … 108
    platform::Rect place;
    std::u16string_view legend;
    // An L-shaped Enter: the lower part is this much narrower, on its left.
    int notch = 0;
};

std::vector<KeySpot> KeySpots(KeyLayout layout);
// Whether the key has the same place, shape and legend in the US layout.
bool SameAsUs(const KeySpot& spot);

// The layouts the picture has a shape of its own for, and the folder name of each one's files
// ("" for the US layout, which lies in the plug-in folder itself).
struct LayoutVariant {
    KeyLayout layout;
    std::u16string_view folder;
};
inline constexpr LayoutVariant kLayoutVariants[] = {{KeyLayout::us, u""},
                                                    {KeyLayout::uk, u"UK"},
                                                    {KeyLayout::kr, u"KR"},
                                                    {KeyLayout::jp, u"JP"},
                                                    {KeyLayout::pr, u"PR"}};

} // namespace skingen
