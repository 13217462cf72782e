#pragma once

#include "platform/gfx/Bitmap.h"
#include "tools/skingen/WarningArt.h"

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace skingen {

class DescriptionFile;

// The single-key dialog: a title bar, the field that shows the captured keys (a skinned button
// whose caption is the combination) and the OK and Cancel buttons. The dialog cuts each
// control's faces from the pictures of the four states at the rectangles below.
namespace single_key_layout {
inline constexpr platform::Size kSize{400, 196};
inline constexpr platform::Rect kTitleBar{0, 0, 400, 36};
inline constexpr platform::Rect kTitle{60, 2, 340, 34};
inline constexpr platform::Rect kField = platform::Rect::from_xywh(20, 56, 360, 64);
inline constexpr platform::Rect kCancel = platform::Rect::from_xywh(200, 144, 84, 30);
inline constexpr platform::Rect kOk = platform::Rect::from_xywh(296, 144, 84, 30);
} // namespace single_key_layout

platform::Bitmap DrawSingleKey(ArtState state);

// The dialog's section in the skin, button and strings descriptions; its pictures are the files
// named here, in the plug-in's "Skins/" folder.
void AddSingleKeyItems(DescriptionFile& skins, DescriptionFile& buttons, DescriptionFile& strings);
std::vector<std::pair<std::u16string, platform::Bitmap>> SingleKeyPictures();

// "table.xml": the English names of the keys whose names come from the file.
DescriptionFile KeyNamesFile();

} // namespace skingen
