#pragma once

#include "settings/Records.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

// The profile manager's operations on the files: the profile list and the mode-to-profile
// mapping in the main configuration file and the profile files in the profiles folder.
//
// Profiles are numbered by position: the descriptor at index i has ProfileID i and lives in
// [MyXlistIconInfo<i>]. Inserting or removing a profile renumbers the later profiles and the
// modes that use them, in the files and in the saved settings handed in, so this stays true.
// Every operation reads the list from the file first; an index outside it fails with no change.
namespace settings {

// What became of an operation; everything but done leaves the files as they were. Names are
// checked with IsStorableProfileName (NameCheck.h).
enum class ProfileOutcome {
    done,
    name_taken,        // another profile or profile file has this name
    name_unusable,     // the name cannot be stored whole or cannot be a file name
    source_unreadable, // the file to copy or import cannot be read
    failed             // a file could not be written, or nothing is selected
};

// What the profile editor edits: the name, the picture file name and the three programs.
struct ProfileEdit {
    std::u16string name;
    std::u16string picture;
    std::array<std::u16string, kLinkedProgramCount> programs;
};

// Whether a listed profile has the name, compared without regard to ASCII case.
bool IsNameListed(const std::vector<tagPROFILE_ICONINFO>& list, std::u16string_view name);
// Whether renaming old_name to new_name would take another profile's name or file: the names
// differ beyond letter case and a listed profile or a file in the profiles folder has the new
// name.
bool IsRenameTaken(const std::vector<tagPROFILE_ICONINFO>& list, std::u16string_view old_name,
                   std::u16string_view new_name);
// Whether one of the three modes of the saved settings uses the profile at index.
bool IsProfileInUse(const tagMECHANICAL_SETTING& saved, int32_t index);

// The editor's starting values for the profile at index: name, picture and linked programs.
ProfileEdit ReadProfileEdit(int32_t index);

// A new profile after the selected one (at the end with selected -1), named and linked as
// edited, with the default profile data.
ProfileOutcome NewProfile(const ProfileEdit& edit, int32_t selected, tagMECHANICAL_SETTING& saved);
// Renames (moving the file in one step), gives a new picture and links new programs.
ProfileOutcome EditProfile(int32_t index, const ProfileEdit& edit);
// Deletes a profile that no mode uses, with its file.
ProfileOutcome DeleteProfile(int32_t index, tagMECHANICAL_SETTING& saved);
// A copy named "<name>-copy", or "<name>-copy<n>" with the first free n, after its source.
ProfileOutcome CopyProfile(int32_t index, tagMECHANICAL_SETTING& saved);
// The default profile data under the same name, without a picture.
ProfileOutcome ResetProfile(int32_t index);
// A new profile after the selected one from the profile file at path, named after its title
// (ProfileTransfer.h).
ProfileOutcome ImportProfileAfter(std::u16string_view path, int32_t selected,
                                  tagMECHANICAL_SETTING& saved);
// The profile's file copied to path; a profile without a file exports the defaults.
ProfileOutcome ExportProfileAt(int32_t index, std::u16string_view path);

} // namespace settings
