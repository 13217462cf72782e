/*
 * Splits and joins UTF-16 paths at the last '/', and probes the file system through the UTF-8 form
 * native gives. find_no_case and create_folders combine these string helpers with POSIX calls to
 * look up a name case-insensitively and to build a chain of folders.
 */
#include "platform/base/Path.h"

#include "platform/base/Text.h"

#include <cerrno>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::path {
namespace {

bool is_kind(std::u16string_view path, mode_t kind) {
    struct stat info {};
    // stat follows symbolic links, so a link to a regular file counts as a file; any stat failure
    // gives false.
    return ::stat(native(path).c_str(), &info) == 0 && (info.st_mode & S_IFMT) == kind;
}

size_t name_start(std::u16string_view path) {
    const size_t slash = path.rfind(kSeparator);
    return slash == std::u16string_view::npos ? 0 : slash + 1;
}

} // namespace

std::string native(std::u16string_view path) {
    return utf16_to_utf8(path);
}
std::u16string from_native(std::string_view path) {
    return utf8_to_utf16(path);
}

std::u16string join(std::u16string_view folder, std::u16string_view name) {
    // With no folder the name is returned as is, leading separators included.
    if (folder.empty()) {
        return std::u16string(name);
    }
    // Leading separators of the name are dropped so "a/" and "/b" give "a/b", not "a//b".
    while (!name.empty() && name.front() == kSeparator) {
        name.remove_prefix(1);
    }
    return with_separator(folder) + std::u16string(name);
}

std::u16string with_separator(std::u16string_view folder) {
    std::u16string out(folder);
    if (out.empty() || out.back() != kSeparator) {
        out.push_back(kSeparator);
    }
    return out;
}

std::u16string folder_of(std::u16string_view path) {
    return std::u16string(path.substr(0, name_start(path)));
}

std::u16string name_of(std::u16string_view path) {
    return std::u16string(path.substr(name_start(path)));
}

std::u16string extension_of(std::u16string_view path) {
    const std::u16string name = name_of(path);
    const size_t dot = name.rfind(u'.');
    // A dot in first place marks a hidden name, not an extension: ".profile" has none, "x.tar.gz"
    // has ".gz".
    return (dot == std::u16string::npos || dot == 0) ? u"" : name.substr(dot);
}

std::u16string stem_of(std::u16string_view path) {
    const std::u16string name = name_of(path);
    return name.substr(0, name.size() - extension_of(name).size());
}

std::u16string replace_extension(std::u16string_view path, std::u16string_view new_extension) {
    const size_t old_size = extension_of(path).size();
    // With no old extension the new one is appended: "a/b" and ".ini" give "a/b.ini".
    return std::u16string(path.substr(0, path.size() - old_size)) + std::u16string(new_extension);
}

bool file_exists(std::u16string_view path) {
    return is_kind(path, S_IFREG);
}
bool folder_exists(std::u16string_view path) {
    return is_kind(path, S_IFDIR);
}

std::optional<std::u16string> find_no_case(std::u16string_view folder, std::u16string_view name) {
    const std::u16string exact = join(folder, name);
    // The exact name is accepted when any kind of entry exists there, before the folder is
    // scanned.
    if (::access(native(exact).c_str(), F_OK) == 0) {
        return exact;
    }
    DIR* dir = ::opendir(native(folder.empty() ? u"." : folder).c_str());
    if (dir == nullptr) {
        return std::nullopt;
    }
    std::optional<std::u16string> found;
    while (const dirent* entry = ::readdir(dir)) {
        // The first matching entry that readdir returns is taken; that order is the file system's.
        if (equals_no_case(from_native(entry->d_name), name)) {
            found = join(folder, from_native(entry->d_name));
            break;
        }
    }
    ::closedir(dir);
    return found;
}

bool create_folders(std::u16string_view path) {
    // Callers ask for folders that almost always exist: one look instead of a mkdir per level.
    if (folder_exists(path)) {
        return true;
    }
    const std::string target = native(path);
    // Starting at 1 skips the leading '/' of an absolute path, which would otherwise ask for an
    // empty name: "/a/b" creates "/a", then "/a/b". Levels that already exist report EEXIST and
    // are passed over.
    for (size_t pos = 1; pos <= target.size(); ++pos) {
        if (pos == target.size() || target[pos] == '/') {
            const std::string level = target.substr(0, pos);
            if (::mkdir(level.c_str(), 0755) != 0 && errno != EEXIST) {
                return false;
            }
        }
    }
    // EEXIST is also reported for a file of that name, so this final check confirms a folder is
    // there.
    return folder_exists(path);
}

} // namespace platform::path
