#pragma once

#include <optional>
#include <string>
#include <string_view>

// The first member of every settings backup: it names the suite and the archive format's
// version, so that a restore takes only archives that a backup wrote and that it can read.
namespace settings::backup_manifest {

// The member's path in the archive (at its top, hidden; never unpacked).
inline constexpr std::string_view kPath = ".halvra-backup";
// The version of the archive's layout; a restore refuses a higher one.
inline constexpr int kFormat = 1;
// A manifest is a few short lines; a larger member is not one.
inline constexpr size_t kLimit = 4096;

// The manifest's text.
std::string Text();
// Nothing when text is a manifest this version can restore, else the reason.
std::optional<std::string> Refusal(std::string_view text);

} // namespace settings::backup_manifest
