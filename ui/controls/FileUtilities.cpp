/*
 * File helpers for the interface: opening a document through the system shell, copying a file
 * under a free numbered name, copying or deleting a folder tree, and making sure a folder exists.
 * Folder copying walks the tree with std::filesystem, recreating folders and copying files and
 * links, and collects one error text per failure instead of stopping. Deletion first gives the
 * owner full access to every folder so that protected contents can be removed.
 */
#include "ui/controls/FileUtilities.h"

#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/base/Path.h"
#include "platform/base/Text.h"
#include "platform/system/FileCopy.h"
#include "platform/system/Shell.h"

#include <cerrno>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Puts the number in brackets before the extension and keeps the folder: "macro.txt" with 2 gives
// "macro(2).txt".
std::u16string NumberedName(std::u16string_view target, int number) {
    const std::u16string name = platform::path::name_of(target);
    return platform::path::folder_of(target) +
           platform::format(u"%s(%d)", platform::path::stem_of(name), number) +
           platform::path::extension_of(name);
}

// The text gives the error number, then the source path and the target path.
std::u16string CopyErrorText(int error, const fs::path& source, const fs::path& target) {
    return platform::format(u"error:%d\nfile:%s \n%s", error,
                            platform::path::from_native(source.string()),
                            platform::path::from_native(target.string()));
}

void CopyEntry(const fs::directory_entry& entry, const fs::path& target,
               std::vector<std::u16string>& errors) {
    std::error_code error;
    // A real folder is recreated empty and its contents come later in the walk; a link to a folder
    // is copied as a link.
    if (entry.is_directory(error) && !entry.is_symlink(error)) {
        fs::create_directories(target, error);
    } else {
        fs::copy(entry.path(), target,
                 fs::copy_options::overwrite_existing | fs::copy_options::copy_symlinks, error);
    }
    if (error) {
        errors.push_back(CopyErrorText(error.value(), entry.path(), target));
    }
}

} // namespace

bool OpenWithHtmlViewer(std::u16string_view target) {
    return platform::shell::open_document(target);
}

// Tries the target name first, then numbered names from first_number upward, for as long as the
// copy fails only because the file exists. With first_number 1, existing "a.txt" and "a(1).txt"
// lead to "a(2).txt". Any other error returns an empty string, and so does running past
// kMaxUniqueCopyNumber.
std::u16string CopyFileUnique(std::u16string_view source, std::u16string_view target,
                              int first_number) {
    const std::string from = platform::path::native(source);
    std::u16string candidate(target);
    for (int number = first_number;; ++number) {
        const int error =
            platform::files::copy_to_new_file(from, platform::path::native(candidate));
        if (error == 0) {
            return candidate;
        }
        if (error != EEXIST || number > kMaxUniqueCopyNumber) {
            return {};
        }
        candidate = NumberedName(target, number);
    }
}

std::vector<std::u16string> CopyFolder(std::u16string_view source, std::u16string_view target) {
    const fs::path from = platform::path::native(source);
    const fs::path to = platform::path::native(target);
    std::vector<std::u16string> errors;
    std::error_code error;
    // The target is created first, so an empty source still produces the target folder.
    fs::create_directories(to, error);
    fs::recursive_directory_iterator walk(from, error);
    if (error) {
        errors.push_back(CopyErrorText(error.value(), from, to));
        return errors;
    }
    for (const fs::recursive_directory_iterator end; walk != end; walk.increment(error)) {
        // Each entry's path relative to the source is joined onto the target, so the tree keeps
        // its shape.
        CopyEntry(*walk, to / fs::relative(walk->path(), from), errors);
    }
    // The errors are also logged as warnings before they are returned.
    for (const auto& text : errors) {
        platform::log::warning(platform::utf16_to_utf8(text));
    }
    return errors;
}

bool DeleteFolder(std::u16string_view folder) {
    const fs::path root = platform::path::native(folder);
    std::error_code error;
    // A link or anything that is not a folder is neither followed nor deleted. The result is true
    // only when nothing exists at the path.
    if (fs::is_symlink(root, error) || !fs::is_directory(root, error)) {
        return !fs::exists(fs::symlink_status(root, error));
    }
    // Entries of a write-protected folder cannot be removed, so every folder is opened up first.
    fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, error);
    for (fs::recursive_directory_iterator walk(root, error), end; walk != end;
         walk.increment(error)) {
        // Only real folders get the permission change, not links to folders, so nothing outside
        // the tree is touched.
        if (walk->is_directory(error) && !walk->is_symlink(error)) {
            fs::permissions(walk->path(), fs::perms::owner_all, fs::perm_options::add, error);
        }
    }
    fs::remove_all(root, error);
    // Success is judged by whether the path is gone, not by remove_all's error code.
    return !fs::exists(fs::symlink_status(root, error));
}

// An existing folder returns true without any attempt to create it.
bool EnsureFolder(std::u16string_view path) {
    return platform::path::folder_exists(path) || platform::path::create_folders(path);
}
