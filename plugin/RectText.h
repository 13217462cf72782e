#pragma once

#include "platform/gfx/Geometry.h"

#include <string_view>

// A rectangle written "left,top,right,bottom" in a description file; an empty rectangle when the
// text holds fewer than four numbers.
platform::Rect ParseRectText(std::u16string_view text);
