#pragma once

#include <functional>
#include <string>
#include <string_view>

// One archive (tar) of everything in the per-user folder: the main configuration file, every
// profile file and profile picture, the macro library and the agent's recording. Paths in the
// archive are relative to the per-user folder. Its first member is a manifest that names the
// suite and the archive format's version (BackupManifest.h).
namespace settings {

// Polled while an archive is written or unpacked: true stops the work, which then changes
// nothing (an interrupted backup leaves the old archive, an interrupted restore the settings).
using StopRequest = std::function<bool()>;

// Writes the archive to archive_path (see platform::files::OutputFile: "-" is standard output,
// a pipe or a device is written in place, a regular file is replaced whole). Refused when there
// are no settings (the folder is missing or holds no file) and when the archive would lie
// inside the per-user folder. False with a reason in error.
bool BackupSettings(std::u16string_view archive_path, std::string& error,
                    const StopRequest& stop = {});

// Replaces the whole per-user folder with the archive's contents. Only a regular file that a
// backup wrote is taken: anything else (no manifest, a newer format, a FIFO or a device) is
// refused before anything is unpacked. The archive is streamed into a hidden folder beside the
// per-user folder; only when all of it is there does that folder take the per-user folder's
// place, in one rename. An archive that is damaged, holds no file, or holds a path that is
// absolute or leads out of the folder ("..") changes nothing; neither does a stop. The keyboard's
// presence and firmware version ([Setting] Plug and FWVersion) stay as the agent last recorded
// them. Copies left by restores that were killed are removed first. False with a reason in
// error, which names the system's reason where there is one ("No space left on device").
bool RestoreSettings(std::u16string_view archive_path, std::string& error,
                     const StopRequest& stop = {});

} // namespace settings
