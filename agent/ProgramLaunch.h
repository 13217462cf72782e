#pragma once

#include <string>
#include <string_view>

// The program a launch key starts.
namespace agent {

// The path to open for a key's program path: a shortcut (a ".desktop" file) gives the program it
// starts, and when that program does not exist every " (x86)" is removed from its path (a
// shortcut made for the other program folder of a 64-bit system). Any other path stays.
std::u16string LaunchTarget(std::u16string_view path);

} // namespace agent
