#pragma once

#include "platform/gfx/Bitmap.h"
#include "tools/skingen/WarningArt.h"

#include <string_view>

namespace skingen {

class DescriptionFile;

// The macro library (the function panel's macro tab, placed below the panel's tabs), the group
// name dialog and the macro editor.
namespace macro_layout {
// The function panel is 300 pixels wide; the library fills it below its tabs.
inline constexpr platform::Size kLibrarySize{300, 400};
inline constexpr platform::Size kGroupDialogSize{340, 170};
inline constexpr platform::Size kEditorSize{640, 472};
inline constexpr platform::Rect kRecord = platform::Rect::from_xywh(20, 426, 140, 32);
} // namespace macro_layout

enum class MacroWindow { library, group_dialog, editor };

// The window's picture with its buttons in the state.
platform::Bitmap DrawMacroWindow(MacroWindow window, ArtState state);

// Writes the pictures under "Skins/" of the plug-in folder (the three windows, the step list's
// row pictures, the default macro picture and the lit record button) and adds the sections
// "MACRO_MANAGEMENT_DLG", "CREATE_GROUP_DLG" and "MACRO_DLG" to the descriptions.
bool WriteMacroArt(std::u16string_view plugin_folder, DescriptionFile& skins,
                   DescriptionFile& buttons, DescriptionFile& strings);

} // namespace skingen
