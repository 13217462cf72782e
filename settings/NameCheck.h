#pragma once

#include <cstddef>
#include <string_view>

namespace settings {

// The longest name, in UTF-8 bytes, that still leaves room in a file name (255 bytes on Linux
// file systems) for the longest extension a name gets (".macro").
inline constexpr size_t kMaxNameBytes = 255 - 6;

// True when a profile, macro or group name can be a file name inside its folder: not empty,
// not "." or "..", without a path separator ("/" or "\"), a control character (C0 or DEL) or an
// unpaired surrogate, and short enough for the file system. Every operation that forms a path
// from a name refuses the others before it writes anything, so no name reaches outside its
// folder and no two names share a file.
bool IsUsableName(std::u16string_view name);

// A usable name that the files can also hold whole as a profile: at most 259 characters,
// without line breaks or blanks at its ends (they would not read back).
bool IsStorableProfileName(std::u16string_view name);

} // namespace settings
