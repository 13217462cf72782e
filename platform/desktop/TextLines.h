#pragma once

#include <string_view>
#include <vector>

namespace platform::desktop {

// The lines of a text that end with a line feed, without it. An unfinished last line is left
// out: another program may be appending it.
std::vector<std::string_view> complete_lines(std::string_view text);

} // namespace platform::desktop
