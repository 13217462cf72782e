#pragma once

#include "platform/gfx/Font.h"

#include <string>
#include <string_view>
#include <vector>

namespace skingen {

// Breaks text at blanks into lines no wider than width in the font; a word wider than the width
// stays whole on its own line.
std::vector<std::u16string> wrap_lines(std::u16string_view text, const platform::Font& font,
                                       int width);

} // namespace skingen
