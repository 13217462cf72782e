#pragma once

#include "platform/gfx/Bitmap.h"
#include "tools/skingen/WarningArt.h"

#include <string_view>

// The launch-program dialog (skin section "LAUNCH_DLG"): the program's path field with its
// choose and clear buttons, the picture well, OK and Cancel. The dialog cuts each control's
// faces from the four state pictures at the rectangles below; "MAIN_DISABLE" shows OK greyed,
// for the time no program is chosen. Also a few program pictures in "Skins/res_region/", where
// the dialog's picture choice starts.
namespace skingen {

class DescriptionFile;

namespace launch_layout {
using platform::Rect;
inline constexpr platform::Size kSize{520, 270};
inline constexpr int kTitleBarHeight = 36;
inline constexpr Rect kTitle{60, 2, 460, 34};
inline constexpr Rect kPath = Rect::from_xywh(20, 72, 396, 34);
inline constexpr Rect kChoose = Rect::from_xywh(424, 72, 36, 34);
inline constexpr Rect kClear = Rect::from_xywh(466, 72, 36, 34);
// The picture well: one pixel in from each edge it holds a function picture's size.
inline constexpr Rect kPicture = Rect::from_xywh(20, 144, 58, 58);
inline constexpr Rect kCancel = Rect::from_xywh(316, 222, 90, 32);
inline constexpr Rect kOk = Rect::from_xywh(414, 222, 90, 32);
} // namespace launch_layout

platform::Bitmap DrawLaunchDialog(ArtState state);

// Writes the pictures into the plug-in folder and adds the dialog's section to the descriptions.
bool WriteLaunchArt(std::u16string_view plugin_folder, DescriptionFile& skins,
                    DescriptionFile& buttons, DescriptionFile& strings);

} // namespace skingen
