/*
 * Keeps the macro library as folders and files: groups are the sub-folders of folder_, and macros
 * are the files inside them, listed in a case-insensitive order. Every path goes through
 * GroupFolder, which gives an empty string for an unusable name or a missing macros folder. Each
 * command treats that empty path as a failure. Group and macro commands report through Outcome: a
 * suite::warning kind when something failed, otherwise no warning and the name that was made.
 */
#include "plugin/macros/MacroLibrary.h"

#include "platform/base/Path.h"
#include "platform/base/Text.h"
#include "settings/MacroFile.h"
#include "settings/NameCheck.h"
#include "suite/WarningKinds.h"
#include "ui/controls/FileUtilities.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Names of the folder's entries of one kind, sorted without regard to letter case (and by
// code for names that differ only in case, so the order never depends on the file system).
std::vector<std::u16string> ListFolder(std::u16string_view folder, bool folders) {
    std::vector<std::u16string> names;
    // Errors are caught rather than thrown: a folder that cannot be opened gives an empty list,
    // and an entry whose kind cannot be read counts as a file, not a folder.
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(platform::path::native(folder), error)) {
        std::error_code kind_error;
        if (entry.is_directory(kind_error) == folders) {
            names.push_back(platform::path::from_native(entry.path().filename().string()));
        }
    }
    std::ranges::sort(names, [](const std::u16string& a, const std::u16string& b) {
        const int order = platform::compare_no_case(a, b);
        // Names that are equal without regard to case fall back to code order, so "ABC" sorts
        // before "abc" because 'A' is below 'a'.
        return order != 0 ? order < 0 : a < b;
    });
    return names;
}

std::u16string WithoutExtension(std::u16string name) {
    constexpr std::u16string_view kExtension = MacroLibrary::kExtension;
    // Every case-sensitive occurrence of ".macro" is removed, not only a trailing one:
    // "a.macro.macro" becomes "a" and "x.macros" becomes "xs".
    for (size_t at; (at = name.find(kExtension)) != std::u16string::npos;) {
        name.erase(at, kExtension.size());
    }
    return name;
}

MacroLibrary::Outcome Warn(int32_t kind) {
    return {kind, {}};
}

} // namespace

std::vector<std::u16string> MacroLibrary::Groups() const {
    return folder_.empty() ? std::vector<std::u16string>() : ListFolder(folder_, true);
}

// Without a macros folder (no user folder could be made) no group has a folder, so nothing is
// ever written relative to the working directory.
std::u16string MacroLibrary::GroupFolder(std::u16string_view group) const {
    return !folder_.empty() && settings::IsUsableName(group) ? platform::path::join(folder_, group)
                                                             : std::u16string();
}

std::u16string MacroLibrary::MacroPath(std::u16string_view group, std::u16string_view name) const {
    const std::u16string folder = GroupFolder(group);
    // Both names must be usable; the extension is then appended, so name "a" in group "g" gives
    // the file g/a.macro under the macros folder.
    if (folder.empty() || !settings::IsUsableName(name)) {
        return {};
    }
    return platform::path::join(folder, std::u16string(name) + std::u16string(kExtension));
}

std::vector<MacroLibrary::Macro> MacroLibrary::Macros(std::u16string_view group) const {
    std::vector<Macro> macros;
    const std::u16string folder = GroupFolder(group);
    if (folder.empty()) {
        return macros;
    }
    for (std::u16string& file : ListFolder(folder, false)) {
        const auto info = settings::ReadMacroIconInfo(platform::path::join(folder, file));
        // A braced list is evaluated left to right, so the shown name is taken from file before
        // file is moved into the entry.
        macros.push_back({WithoutExtension(file), std::move(file), info.iconPath, info.iconName});
    }
    return macros;
}

MacroLibrary::Outcome MacroLibrary::CheckNewGroup(std::u16string_view name) const {
    if (!settings::IsUsableName(name)) {
        return Warn(suite::warning::kNameUnusable);
    }
    if (platform::path::folder_exists(GroupFolder(name))) {
        return Warn(suite::warning::kNameExists);
    }
    // A passing check returns no warning together with the checked name.
    return {std::nullopt, std::u16string(name)};
}

MacroLibrary::Outcome MacroLibrary::CreateGroup(std::u16string_view name) const {
    Outcome outcome = CheckNewGroup(name);
    // The folder is made only when the check passed; if making it fails, the outcome becomes
    // kOperationFailed but keeps the name.
    if (!outcome.warning && !EnsureFolder(GroupFolder(name))) {
        outcome.warning = suite::warning::kOperationFailed;
    }
    return outcome;
}

MacroLibrary::Outcome MacroLibrary::RenameGroup(std::u16string_view group,
                                                std::u16string_view name) const {
    Outcome outcome = CheckNewGroup(name);
    if (outcome.warning) {
        return outcome;
    }
    // Only the new name is checked above; an unusable old group name gives an empty from and fails
    // below.
    const std::u16string from = GroupFolder(group);
    const std::u16string to = GroupFolder(name);
    // The old folder goes only when every file reached the new one, so nothing is lost.
    if (from.empty() || !CopyFolder(from, to).empty()) {
        return Warn(suite::warning::kOperationFailed);
    }
    // Once the copy is complete, the outcome no longer depends on whether the old folder could be
    // deleted.
    DeleteFolder(from);
    return outcome;
}

MacroLibrary::Outcome MacroLibrary::CopyGroup(std::u16string_view group) const {
    // The copy's name is fixed: group "work" copies to "work-copy", and a second copy is refused
    // while that folder exists.
    const std::u16string name = std::u16string(group) + u"-copy";
    const std::u16string to = GroupFolder(name);
    if (platform::path::folder_exists(to)) {
        return Warn(suite::warning::kGroupCopyExists);
    }
    const std::u16string from = GroupFolder(group);
    if (from.empty() || to.empty()) {
        return Warn(suite::warning::kNameUnusable);
    }
    // Files that cannot be copied are skipped; the rest of the group is still copied.
    CopyFolder(from, to);
    return {std::nullopt, name};
}

bool MacroLibrary::DeleteGroup(std::u16string_view group) const {
    const std::u16string folder = GroupFolder(group);
    return !folder.empty() && DeleteFolder(folder);
}

MacroLibrary::Outcome MacroLibrary::CopyMacro(std::u16string_view group, const Macro& macro) const {
    const std::u16string folder = GroupFolder(group);
    const std::u16string source = platform::path::join(folder, macro.file);
    // The source is passed as its own target, so CopyFileUnique picks a free name beside it; the
    // new macro's name is that file's name without the extension.
    const std::u16string copy = folder.empty() ? std::u16string() : CopyFileUnique(source, source);
    if (copy.empty()) {
        return Warn(suite::warning::kOperationFailed);
    }
    return {std::nullopt, WithoutExtension(platform::path::name_of(copy))};
}

MacroLibrary::Outcome MacroLibrary::ImportMacro(std::u16string_view group,
                                                std::u16string_view source) const {
    const std::u16string folder = GroupFolder(group);
    const std::u16string file = platform::path::name_of(source);
    // Only the source's file name is checked and kept, so a file without ".macro" is copied under
    // its own name unchanged.
    if (folder.empty() || !settings::IsUsableName(file)) {
        return Warn(suite::warning::kNameUnusable);
    }
    // Passing kFirstImportNumber makes the first numbered variant of a taken name start at 2
    // rather than at CopyMacro's default.
    constexpr int kFirstImportNumber = 2;
    const std::u16string copy =
        CopyFileUnique(source, platform::path::join(folder, file), kFirstImportNumber);
    if (copy.empty()) {
        return Warn(suite::warning::kFileUnreadable);
    }
    return {std::nullopt, WithoutExtension(platform::path::name_of(copy))};
}

bool MacroLibrary::ExportMacro(std::u16string_view group, const Macro& macro,
                               std::u16string_view target) const {
    const std::u16string folder = GroupFolder(group);
    if (folder.empty() || target.empty()) {
        return false;
    }
    std::u16string to(target);
    // The extension test ignores case, so "out.MACRO" stays as it is while "out" becomes
    // "out.macro".
    if (!platform::ends_with_no_case(to, kExtension)) {
        to += kExtension;
    }
    std::error_code error;
    // With the error_code overload, failures come back as false instead of exceptions;
    // overwrite_existing replaces any file already at the target.
    return fs::copy_file(platform::path::native(platform::path::join(folder, macro.file)),
                         platform::path::native(to), fs::copy_options::overwrite_existing, error);
}

bool MacroLibrary::DeleteMacro(std::u16string_view group, const Macro& macro) const {
    const std::u16string folder = GroupFolder(group);
    std::error_code error;
    // remove returns false when nothing was removed, so deleting a file that is already gone also
    // reports failure.
    return !folder.empty() &&
           fs::remove(platform::path::native(platform::path::join(folder, macro.file)), error);
}
