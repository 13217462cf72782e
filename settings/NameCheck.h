#pragma once

#include <string_view>

namespace settings {

// True when a profile, macro or group name can be a file name inside its folder: not empty,
// not "." or "..", and without a path separator ("/" or "\") or a zero unit. Every operation
// that forms a path from a name refuses the others, so no name reaches outside its folder.
bool IsUsableName(std::u16string_view name);

// A usable name that the files can also hold whole as a profile: at most 259 characters,
// without line breaks or blanks at its ends (they would not read back), and short enough for
// the file system as "<name>.ini".
bool IsStorableProfileName(std::u16string_view name);

} // namespace settings
