#pragma once

#include "ui/skin/ButtonLayout.h"
#include "ui/skin/SkinSet.h"

#include <string_view>

class CBitmapBtn;
namespace platform {
class Window;
}

// The layout item of a control placed on parent: from the skin set's layout document, or the
// default button description of parent's module without one.
ButtonLayout LookupButtonLayout(const platform::Window& parent, const SkinSet& skins,
                                std::u16string_view section, std::u16string_view item);

// Creates a dialog's skinned button from its layout item: placed at the layout's rectangle
// (moved by the skin set's offset) as a visible child of parent, with faces cut from the skin
// set's pictures, toggle mode and tool tip from the layout, and, with has_caption, the caption
// of the same section and item in the strings file of parent's module. A font_height of -1 keeps
// the button's font height. A missing item gives a button with an empty rectangle and no faces.
// False when the window could not be created.
bool SetUpSkinButton(CBitmapBtn& button, std::u16string_view section, std::u16string_view item,
                     platform::Window& parent, bool has_caption, int alignment, int margin,
                     int font_height, const SkinSet& skins, int id = 0);
