#pragma once

#include <optional>
#include <string>
#include <string_view>

// Shortcuts are .desktop files: the program a shortcut starts is the first word of the Exec key
// of its [Desktop Entry] group.
namespace platform::desktop_entry {

// The program of the entry, unquoted; nothing when the text has no usable Exec key.
std::optional<std::string> program_of(std::string_view contents);

} // namespace platform::desktop_entry
