#pragma once

#include "settings/Records.h"

#include <string_view>

// Profile files: every entry of a profile in the single section [GROUP] of "<name>.ini". The
// folder argument is empty for the profiles folder of the per-user folder, or the folder of an
// import or export. Every operation refuses a name that cannot be a file name (NameCheck.h):
// it returns false and touches no file.
namespace settings {

// Records the name in the file (creating it when missing), then reads the linked programs and
// every record whose value is intact; a missing or damaged value leaves its field as it was, so
// the caller resets the profile before and clamps it after. Texts are cut to 259 characters.
bool ReadProfile(std::u16string_view name, tagPROFILE_DATA& profile,
                 std::u16string_view folder = {});
// Whether the file holds a profile: its section with at least one of a profile's entries.
// Reads only; a missing file holds none.
bool HoldsProfile(std::u16string_view name, std::u16string_view folder = {});
// Writes all 122 entries in one rewrite of the file.
bool WriteProfile(std::u16string_view name, const tagPROFILE_DATA& profile,
                  std::u16string_view folder = {});
// Only the three linked programs (empty when missing); writes nothing.
bool ReadLinkedPrograms(std::u16string_view name,
                        char16_t (&paths)[kLinkedProgramCount][kTextUnits],
                        std::u16string_view folder = {});
// Creates a missing profile file holding only its CurrentProfileName entry; an existing file is
// left alone. False when the name is refused or the file could not be written.
bool CreateProfileFile(std::u16string_view name, std::u16string_view folder = {});

} // namespace settings
