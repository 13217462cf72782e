#pragma once

#include "platform/gfx/Bitmap.h"

#include <string>
#include <vector>

// Pictures written as rows of letters, so that a test shows the pixels it expects:
// '.' white, 'K' black, 'R' red, 'G' green, 'B' blue, 'T' transparent; other colours print '?'.
namespace fixtures {

platform::Bitmap from_art(const std::vector<std::string>& rows);
std::vector<std::string> to_art(const platform::Bitmap& bitmap);

} // namespace fixtures
