#pragma once

#include "platform/window/FileDialog.h"

#include <optional>
#include <string>
#include <string_view>

// The file dialogs of the profile manager, the profile editor and the launch-program dialog,
// and what becomes of a choice.

// Import: an existing profile file (".ini"), starting on the user's desktop.
platform::FileDialogOptions ImportDialogOptions(platform::Window* owner);
// Export: a profile file name to write (".ini" added when missing), asking before replacing.
platform::FileDialogOptions ExportDialogOptions(platform::Window* owner);
// A picture (BMP, JPEG or PNG) from the plug-in's "Skins/Profie_Image/" folder.
platform::FileDialogOptions PictureDialogOptions(platform::Window* owner,
                                                 std::u16string_view plugin_folder);
// A picture (BMP, JPEG or PNG) for a launch key, from the plug-in's "Skins/res_region/" folder.
platform::FileDialogOptions IconDialogOptions(platform::Window* owner,
                                              std::u16string_view plugin_folder);
// A program, starting where "%ProgramFiles%" points (the usual program folder when it is not
// set); desktop shortcuts are offered too.
platform::FileDialogOptions ProgramDialogOptions(platform::Window* owner);

// The program a chosen file stands for: a desktop shortcut's program, or the file itself.
// Nothing for a shortcut that names no program.
std::optional<std::u16string> ProgramOfChoice(std::u16string_view chosen);
// Copies a chosen picture into the user's picture folder under its own file name, replacing a
// picture of that name. False when it could not be copied.
bool CopyProfilePicture(std::u16string_view chosen);
