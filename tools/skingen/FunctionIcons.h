#pragma once

#include "platform/gfx/Bitmap.h"

#include <cstdint>

// The pictures of the assignable functions: kFunctionIconSize square, light drawings on a
// transparent ground, so that they sit on any button face and say at a glance what the
// function does.
namespace skingen {

inline constexpr platform::Size kFunctionIconSize{56, 56};

// The picture of a function code of the catalogue (0x101 … 0x1C7; an empty frame for a code
// without a name).
platform::Bitmap DrawFunctionIcon(int32_t code);
// A key or a key combination (folder "SingleKey").
platform::Bitmap DrawSingleKeyIcon();
// A macro without a picture of its own (folder "Macro").
platform::Bitmap DrawMacroIcon();

} // namespace skingen
