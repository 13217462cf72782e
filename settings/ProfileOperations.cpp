/*
 * Carries out the profile list's actions: new, edit, delete, copy, reset, import and export. Each
 * action rereads the descriptor list from the settings files instead of trusting a cached copy.
 * The index is a position in that list, and each mode of the saved settings names a profile by
 * that position through ProfileID. Because of that, any insert or removal also shifts the modes
 * that point past it. The caller's copy of the saved settings is updated in place, either by
 * reading the mapping back from the files or by adjusting and writing it here. Profile files are
 * renamed, copied or removed alongside their entries.
 */
#include "settings/ProfileOperations.h"

#include "platform/base/Format.h"
#include "platform/base/Path.h"
#include "platform/base/Text.h"
#include "platform/system/FileCopy.h"
#include "settings/ConfigFile.h"
#include "settings/Defaults.h"
#include "settings/NameCheck.h"
#include "settings/ProfileFile.h"
#include "settings/ProfileTransfer.h"
#include "settings/UserFolder.h"

#include <cerrno>
#include <cstdio>
#include <memory>

namespace settings {
namespace {

using List = std::vector<tagPROFILE_ICONINFO>;
namespace path = platform::path;

// Negative indexes such as -1, meaning no selection, are refused before the unsigned comparison.
bool IsIndexOf(const List& list, int32_t index) {
    return index >= 0 && static_cast<size_t>(index) < list.size();
}

std::u16string_view NameOf(const tagPROFILE_ICONINFO& descriptor) {
    return platform::array_text(descriptor.ProfileName);
}

bool FileExists(std::u16string_view name) {
    // A name that ProfileFilePath refuses counts as having no file.
    const auto file = ProfileFilePath(name);
    return file && path::file_exists(*file);
}

// The position after the selected profile, or the end without a selection.
int32_t PositionAfter(const List& list, int32_t selected) {
    // For example, with five profiles, selection 2 gives position 3 and selection -1 gives 5, the
    // end of the list.
    return IsIndexOf(list, selected) ? selected + 1 : static_cast<int32_t>(list.size());
}

// The saved settings' modes follow the mapping the files now hold.
void FollowModeMapping(tagMECHANICAL_SETTING& saved) {
    for (size_t m = 0; m < kModeCount; ++m) {
        // Reads the mode mapping back after an insert has shifted it in the files, so the caller's
        // copy does not keep old positions.
        saved.descriptors[m].ProfileID = ReadModeProfileID(static_cast<int>(m));
    }
}

// Inserts the descriptor after the selected profile (ProfileTransfer.h), moving the later
// profiles and the modes that use them up by one.
void InsertAfter(const tagPROFILE_ICONINFO& descriptor, int32_t selected, const List& list,
                 tagMECHANICAL_SETTING& saved) {
    InsertDescriptor(descriptor, PositionAfter(list, selected));
    FollowModeMapping(saved);
}

// The profile's data as its file holds it, reset and clamped around the read.
std::unique_ptr<tagPROFILE_DATA> LoadProfileData(std::u16string_view name) {
    // Reset before the read because missing values keep their field; clamped after, so the values
    // read are brought into range.
    auto profile = std::make_unique<tagPROFILE_DATA>();
    ResetProfileData(*profile);
    ReadProfile(name, *profile);
    ClampProfileData(*profile, false);
    return profile;
}

bool WriteLinkedPrograms(std::u16string_view name, const ProfileEdit& edit) {
    // The whole profile is loaded so that the rewrite, which writes every entry, keeps the other
    // records as they were.
    auto profile = LoadProfileData(name);
    for (size_t i = 0; i < kLinkedProgramCount; ++i) {
        platform::copy_to_array(profile->linkExe[i], edit.programs[i]);
    }
    return WriteProfile(name, *profile);
}

// Moves the profile file to the new name in one rename, so a change of letter case alone on a
// file system that ignores case never loses it. A profile without a file has nothing to move.
bool MoveProfileFile(std::u16string_view old_name, std::u16string_view new_name) {
    const auto from = ProfileFilePath(old_name);
    if (!from || !path::file_exists(*from)) {
        // Counts as success, because renaming the entry alone is enough.
        return true;
    }
    // The new name has already passed IsStorableProfileName in EditProfile; for a change of case
    // only, the target path is joined directly from the profiles folder.
    const bool case_only = platform::equals_no_case(old_name, new_name);
    const auto to =
        case_only ? std::optional(path::join(ProfilesFolder(), std::u16string(new_name) + u".ini"))
                  : ProfileFilePath(new_name);
    // Fails when the target path is refused or when std::rename reports an error.
    return to && std::rename(path::native(*from).c_str(), path::native(*to).c_str()) == 0;
}

// The name of a copy with its number (0: none).
std::u16string CopyName(std::u16string_view source, int number) {
    // The source "Work" gives "Work-copy", then "Work-copy1", then "Work-copy2", and so on.
    return number == 0 ? platform::format(u"%s-copy", source)
                       : platform::format(u"%s-copy%d", source, number);
}

// Copies the source's file to the first copy name that no profile and no file has yet. The
// search goes on only past names whose file exists; any other failure ends it.
ProfileOutcome CopyToFreeName(const std::string& from, std::u16string_view source, const List& list,
                              std::u16string& copy_name) {
    for (int number = 0;; ++number) {
        copy_name = CopyName(source, number);
        // Ends the search once a numbered name stops being storable, for example when it grows too
        // long.
        if (!IsStorableProfileName(copy_name)) {
            return ProfileOutcome::name_unusable;
        }
        // A listed name is skipped without touching any file; the comparison ignores case.
        if (IsNameListed(list, copy_name)) {
            continue;
        }
        const auto target = ProfileFilePath(copy_name);
        // copy_to_new_file returns an errno value; a refused target is treated as EINVAL, so it
        // ends the search instead of trying the next number.
        const int error =
            target ? platform::files::copy_to_new_file(from, path::native(*target)) : EINVAL;
        if (error == 0) {
            return ProfileOutcome::done;
        }
        if (error != EEXIST) {
            return ProfileOutcome::failed;
        }
    }
}

} // namespace

bool IsNameListed(const List& list, std::u16string_view name) {
    for (const auto& descriptor : list) {
        if (platform::equals_no_case(NameOf(descriptor), name)) {
            return true;
        }
    }
    return false;
}

bool IsRenameTaken(const List& list, std::u16string_view old_name, std::u16string_view new_name) {
    // A rename that changes only letter case is never taken, because its own file and entry would
    // otherwise match.
    return !platform::equals_no_case(old_name, new_name) &&
           (FileExists(new_name) || IsNameListed(list, new_name));
}

bool IsProfileInUse(const tagMECHANICAL_SETTING& saved, int32_t index) {
    // Any mode that names this position keeps the profile from being deleted.
    for (const auto& descriptor : saved.descriptors) {
        if (descriptor.ProfileID == index) {
            return true;
        }
    }
    return false;
}

ProfileEdit ReadProfileEdit(int32_t index) {
    const List list = ReadProfileList();
    ProfileEdit edit;
    if (!IsIndexOf(list, index)) {
        // An out-of-range index gives an edit with empty fields.
        return edit;
    }
    const auto& descriptor = list[static_cast<size_t>(index)];
    edit.name = NameOf(descriptor);
    edit.picture = platform::array_text(descriptor.ProfileIconName);
    const auto profile = LoadProfileData(edit.name);
    for (size_t i = 0; i < kLinkedProgramCount; ++i) {
        edit.programs[i] = platform::array_text(profile->linkExe[i]);
    }
    return edit;
}

// Checks in order: the name must be storable, then free in the list (case ignored). The entry is
// inserted first, then the file is written with the linked programs.
ProfileOutcome NewProfile(const ProfileEdit& edit, int32_t selected, tagMECHANICAL_SETTING& saved) {
    List list = ReadProfileList();
    if (!IsStorableProfileName(edit.name)) {
        return ProfileOutcome::name_unusable;
    }
    if (IsNameListed(list, edit.name)) {
        return ProfileOutcome::name_taken;
    }
    tagPROFILE_ICONINFO descriptor{};
    platform::copy_to_array(descriptor.ProfileName, edit.name);
    platform::copy_to_array(descriptor.ProfileIconName, edit.picture);
    InsertAfter(descriptor, selected, list, saved);
    return WriteLinkedPrograms(edit.name, edit) ? ProfileOutcome::done : ProfileOutcome::failed;
}

ProfileOutcome EditProfile(int32_t index, const ProfileEdit& edit) {
    const List list = ReadProfileList();
    if (!IsIndexOf(list, index)) {
        return ProfileOutcome::failed;
    }
    tagPROFILE_ICONINFO descriptor = list[static_cast<size_t>(index)];
    const std::u16string old_name(NameOf(descriptor));
    if (!IsStorableProfileName(edit.name)) {
        return ProfileOutcome::name_unusable;
    }
    if (IsRenameTaken(list, old_name, edit.name)) {
        return ProfileOutcome::name_taken;
    }
    // The exact comparison means a change of letter case alone still renames the file.
    if (edit.name != old_name && !MoveProfileFile(old_name, edit.name)) {
        return ProfileOutcome::failed;
    }
    platform::copy_to_array(descriptor.ProfileName, edit.name);
    platform::copy_to_array(descriptor.ProfileIconName, edit.picture);
    // The descriptor is copied from the list, so fields other than the two texts are written back
    // unchanged.
    WriteDescriptor(descriptor, index);
    return WriteLinkedPrograms(edit.name, edit) ? ProfileOutcome::done : ProfileOutcome::failed;
}

ProfileOutcome DeleteProfile(int32_t index, tagMECHANICAL_SETTING& saved) {
    List list = ReadProfileList();
    // Refuses a profile that some mode still uses, so no mode is ever left pointing at a removed
    // entry.
    if (!IsIndexOf(list, index) || IsProfileInUse(saved, index)) {
        return ProfileOutcome::failed;
    }
    if (const auto file = ProfileFilePath(NameOf(list[static_cast<size_t>(index)]))) {
        std::remove(path::native(*file).c_str());
    }
    const auto count = static_cast<int32_t>(list.size());
    // Later entries move down one place; for example, deleting entry 1 of 5 writes entries 2, 3
    // and 4 at 1, 2 and 3.
    for (int32_t r = index + 1; r < count; ++r) {
        list[static_cast<size_t>(r)].ProfileID = r - 1;
        WriteDescriptor(list[static_cast<size_t>(r)], r - 1);
    }
    for (size_t m = 0; m < kModeCount; ++m) {
        // The in-use check has already excluded a mode at this index, so only modes that point
        // past it are here, and each drops by one to follow the shift.
        if (saved.descriptors[m].ProfileID >= index) {
            WriteModeProfileID(static_cast<int>(m), --saved.descriptors[m].ProfileID);
        }
    }
    // The list shrinks last, after every remaining entry has been rewritten.
    WriteListSize(count - 1);
    return ProfileOutcome::done;
}

ProfileOutcome CopyProfile(int32_t index, tagMECHANICAL_SETTING& saved) {
    List list = ReadProfileList();
    if (!IsIndexOf(list, index)) {
        return ProfileOutcome::failed;
    }
    const tagPROFILE_ICONINFO& source = list[static_cast<size_t>(index)];
    const auto file = ProfileFilePath(NameOf(source));
    // A listed profile whose file is missing has nothing to copy.
    if (!file || !path::file_exists(*file)) {
        return ProfileOutcome::source_unreadable;
    }
    std::u16string copy_name;
    const ProfileOutcome outcome =
        CopyToFreeName(path::native(*file), NameOf(source), list, copy_name);
    if (outcome != ProfileOutcome::done) {
        return outcome;
    }
    // The copy keeps the source's icon and other fields and takes only the new name.
    tagPROFILE_ICONINFO copy = source;
    platform::copy_to_array(copy.ProfileName, copy_name);
    InsertAfter(copy, index, list, saved);
    return ProfileOutcome::done;
}

ProfileOutcome ResetProfile(int32_t index) {
    const List list = ReadProfileList();
    if (!IsIndexOf(list, index)) {
        return ProfileOutcome::failed;
    }
    tagPROFILE_ICONINFO descriptor = list[static_cast<size_t>(index)];
    auto profile = std::make_unique<tagPROFILE_DATA>();
    // Only defaults are written, without reading the old file, so every entry is replaced.
    ResetProfileData(*profile);
    if (!WriteProfile(NameOf(descriptor), *profile)) {
        return ProfileOutcome::failed;
    }
    // Empties the icon text, so the reset profile shows no chosen picture.
    descriptor.ProfileIconName[0] = 0;
    WriteDescriptor(descriptor, index);
    return ProfileOutcome::done;
}

ProfileOutcome ImportProfileAfter(std::u16string_view file, int32_t selected,
                                  tagMECHANICAL_SETTING& saved) {
    const List list = ReadProfileList();
    std::u16string name;
    const TransferResult result = ImportProfile(file, name, PositionAfter(list, selected));
    // The mapping is reread whatever the result, so the caller's copy matches the files either
    // way.
    FollowModeMapping(saved);
    switch (result) {
    case TransferResult::ok:
        return ProfileOutcome::done;
    case TransferResult::bad_name:
        return ProfileOutcome::name_unusable;
    case TransferResult::name_taken:
        return ProfileOutcome::name_taken;
    // A missing file and a file without a profile both report the source as unreadable.
    case TransferResult::not_found:
    case TransferResult::not_a_profile:
        return ProfileOutcome::source_unreadable;
    case TransferResult::write_failed:
        break;
    }
    return ProfileOutcome::failed;
}

ProfileOutcome ExportProfileAt(int32_t index, std::u16string_view file) {
    const List list = ReadProfileList();
    if (!IsIndexOf(list, index)) {
        return ProfileOutcome::failed;
    }
    const std::u16string_view name = NameOf(list[static_cast<size_t>(index)]);
    // Every transfer result other than ok is reported simply as failed.
    return ExportProfile(name, file) == TransferResult::ok ? ProfileOutcome::done
                                                           : ProfileOutcome::failed;
}

} // namespace settings
