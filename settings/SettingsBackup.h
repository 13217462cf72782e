#pragma once

#include <string>
#include <string_view>

// One archive (tar) of everything in the per-user folder: the main configuration file, every
// profile file and profile picture, the macro library and the agent's recording. Paths in the
// archive are relative to the per-user folder.
namespace settings {

// Writes the archive to archive_path, replacing a file there. Refused when the archive would lie
// inside the per-user folder. False with a reason in error.
bool BackupSettings(std::u16string_view archive_path, std::string& error);

// Replaces the whole per-user folder with the archive's contents. The archive is checked and
// unpacked into a new folder beside the per-user folder first; only when all of it is there
// does that folder take the per-user folder's place, in one rename. An archive that is damaged,
// holds no file, or holds a path that is absolute or leads out of the folder ("..") changes
// nothing. The keyboard's presence and firmware version ([Setting] Plug and FWVersion) stay as
// the agent last recorded them. False with a reason in error.
bool RestoreSettings(std::u16string_view archive_path, std::string& error);

} // namespace settings
