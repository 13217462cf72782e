#pragma once

#include <optional>
#include <string>
#include <string_view>

// Paths are UTF-16 in the system's code and UTF-8 in the file system. Folders handed around by
// the system end in a separator, so a file path is folder + name.
namespace platform::path {

inline constexpr char16_t kSeparator = u'/';

// The UTF-8 file-system form of a path, and back.
std::string native(std::u16string_view path);
std::u16string from_native(std::string_view path);

// Joins parts with exactly one separator between them.
std::u16string join(std::u16string_view folder, std::u16string_view name);
// The path with one separator at its end.
std::u16string with_separator(std::u16string_view folder);

// "a/b/c.ini": folder "a/b/" (with its separator, empty when none), name "c.ini",
// extension ".ini" (empty when the name has no dot after its first character), stem "c".
std::u16string folder_of(std::u16string_view path);
std::u16string name_of(std::u16string_view path);
std::u16string extension_of(std::u16string_view path);
std::u16string stem_of(std::u16string_view path);
// The path with its extension replaced (new_extension includes the dot).
std::u16string replace_extension(std::u16string_view path, std::u16string_view new_extension);

bool file_exists(std::u16string_view path);
bool folder_exists(std::u16string_view path);

// Finds an entry of the folder whose name equals name without regard to ASCII case; an exact
// match wins. Returns the full path of the entry found.
std::optional<std::u16string> find_no_case(std::u16string_view folder, std::u16string_view name);

// Creates the folder and every missing folder above it, level by level. True when it exists
// afterwards.
bool create_folders(std::u16string_view path);

} // namespace platform::path
