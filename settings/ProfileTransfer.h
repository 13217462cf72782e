#pragma once

#include "settings/Records.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Moving profiles between the profile list and files the user chooses, and inserting into the
// positional profile list. The profile manager and the command-line tool share these, so both
// follow one set of rules.
namespace settings {

// A profile file with every entry is some 650 KB; a larger file is not one.
inline constexpr size_t kImportLimit = 4 * 1024 * 1024;

enum class TransferResult {
    ok,
    bad_name,      // the name cannot be stored whole as a profile (NameCheck.h)
    name_taken,    // a listed profile has the name, ignoring letter case
    not_found,     // no listed profile of that name, or the file is missing or unreadable
    not_a_profile, // the file is not a regular file, is too large, or holds no profile entry
    write_failed,  // a settings file or the chosen file could not be written
};

// The list position of the profile named name: the exact name first, else the only one equal
// without regard to ASCII case.
std::optional<size_t> FindProfile(const std::vector<tagPROFILE_ICONINFO>& list,
                                  std::u16string_view name);

// Inserts the descriptor at position (clamped to the list's end) of the profile list: the later
// profiles and the modes that use them move up by one, the descriptor gets ProfileID position
// and colour 0xFF, and the list grows by one.
bool InsertDescriptor(tagPROFILE_ICONINFO descriptor, int32_t position);

// Copies the listed profile's file to path: "-" is standard output, a pipe or a device is
// written in place, a regular file is replaced whole (platform::files::OutputFile). A listed
// profile without a file exports the file that would be made for it (it reads as the
// defaults); the settings are not changed.
TransferResult ExportProfile(std::u16string_view name, std::u16string_view path);

// Adds the profile held by the file at path to the list at position (the end by default), named
// after the file's name without its extension. The profile is read as every profile is
// (defaults for what is missing or damaged, then clamped) and written to the profiles folder;
// the chosen file itself is only read. Only a regular file of at most kImportLimit bytes that
// holds a profile's section with one of its entries is taken. imported_name receives the new
// profile's name.
TransferResult ImportProfile(std::u16string_view path, std::u16string& imported_name,
                             int32_t position = std::numeric_limits<int32_t>::max());

} // namespace settings
