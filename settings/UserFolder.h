#pragma once

#include <optional>
#include <string>
#include <string_view>

// The per-user folder "<roaming application data>/Halvra Customize Software/" and the paths of
// the settings files inside it. Every folder returned ends in a separator; an empty result means
// the roaming folder could not be found, and the operations using it then fail and write
// nothing.
namespace settings {

// The per-user folder joined with relative (a folder path ending in a separator, or empty),
// creating every missing level.
std::u16string ResolveUserFolder(std::u16string_view relative = {});
// The plug-in's start: the per-user folder, "Macros/", "MECHANICAL/Profiles/" and
// "MECHANICAL/Skins/Profile/". False when a folder could not be created.
bool PrepareUserFolders();

// The per-user folder itself (ResolveUserFolder() without a relative path).
std::u16string UserFolder();
std::u16string DeviceFolder();         // UserFolder() + "MECHANICAL/"
std::u16string ConfigFilePath();       // DeviceFolder() + "config.ini"
std::u16string ProfilesFolder();       // DeviceFolder() + "Profiles/"
std::u16string ProfilePictureFolder(); // DeviceFolder() + "Skins/Profile/"
std::u16string MacrosFolder();         // UserFolder() + "Macros/"
// The agent's on-the-fly recording, "InstBtn.macro" in the per-user folder.
std::u16string InstantMacroPath();

// The file of a profile: "<name>.ini" in folder, or in ProfilesFolder() when folder is empty.
// An existing file whose name differs only in ASCII case is used. Nothing for a name that is not
// usable (NameCheck.h) or when there is no per-user folder.
std::optional<std::u16string> ProfileFilePath(std::u16string_view name,
                                              std::u16string_view folder = {});
// The file of a library macro: "<name>.macro" in the group's folder below MacrosFolder().
std::optional<std::u16string> MacroFilePath(std::u16string_view group, std::u16string_view name);

} // namespace settings
