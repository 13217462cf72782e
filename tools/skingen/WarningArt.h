#pragma once

#include "platform/gfx/Bitmap.h"
#include "tools/skingen/StatePictures.h"

#include <cstdint>
#include <string>

// The pictures of the warning dialog. The message is part of the picture; the buttons and the
// title are skinned buttons whose faces the dialog cuts from the normal, over and down pictures
// at the rectangles below, which the generated button description places them at.
namespace skingen {

struct WarningMessage {
    int32_t kind = 0;
    std::u16string headline;
    std::u16string detail;
};

namespace warning_layout {
inline constexpr platform::Size kSize{380, 180};
inline constexpr platform::Rect kTitle{0, 0, 380, 36};
inline constexpr platform::Rect kFirstButton = platform::Rect::from_xywh(280, 134, 84, 30);
inline constexpr platform::Rect kSecondButton = platform::Rect::from_xywh(188, 134, 84, 30);
} // namespace warning_layout

// The whole dialog as it looks with its buttons in `state`; the kind decides whether it shows one
// or two buttons and a question or an exclamation mark.
platform::Bitmap DrawWarning(const WarningMessage& message, ArtState state);

} // namespace skingen
