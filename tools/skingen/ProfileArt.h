#pragma once

#include "platform/gfx/Bitmap.h"
#include "tools/skingen/WarningArt.h"

#include <string_view>

namespace skingen {

class DescriptionFile;

// Where the controls of the profile manager and the profile editor sit; the pictures are drawn
// and the button description is written from the same rectangles.
namespace profile_layout {
using platform::Rect;
inline constexpr platform::Size kManagerSize{760, 326};
inline constexpr platform::Size kEditorSize{480, 330};
inline constexpr platform::Size kTileSize{200, 180};
inline constexpr Rect kList = Rect::from_xywh(20, 54, 720, 196);
inline constexpr Rect kTilePicture{25, 14, 175, 126};
inline constexpr Rect kNameField = Rect::from_xywh(150, 56, 310, 28);
} // namespace profile_layout

// The manager's pictures ("MASK" when state is empty, else the look of its buttons in the state).
platform::Bitmap DrawProfileManager(ArtState state);
platform::Bitmap DrawProfileManagerMask();
// The editor's pictures with its buttons in the state.
platform::Bitmap DrawProfileEditor(ArtState state);
// A profile's tile, plain or selected.
platform::Bitmap DrawProfileTile(bool selected);

// Writes the pictures under "Skins/" of the plug-in folder and adds the sections
// "PROFILE_MANAGE" and "NEW_PROFILE" to the skin, button and strings descriptions.
bool WriteProfileArt(std::u16string_view plugin_folder, DescriptionFile& skins,
                     DescriptionFile& buttons, DescriptionFile& strings);

} // namespace skingen
