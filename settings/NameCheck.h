#pragma once

#include <string_view>

namespace settings {

// True when a profile, macro or group name can be a file name inside its folder: not empty,
// not "." or "..", and without a path separator ("/" or "\") or a zero unit. Every operation
// that forms a path from a name refuses the others, so no name reaches outside its folder.
bool IsUsableName(std::u16string_view name);

} // namespace settings
