#pragma once

#include "platform/gfx/Font.h"
#include "platform/gfx/Geometry.h"

// The one look of every generated picture: dark neutral surfaces, light text and a single blue
// accent for what the user acts on.
namespace skingen::palette {

using platform::Color;
using platform::rgb;

inline constexpr Color kWindow = rgb(0x1B, 0x1E, 0x24);
inline constexpr Color kTitleBar = rgb(0x22, 0x26, 0x2D);
inline constexpr Color kBorder = rgb(0x34, 0x39, 0x42);
inline constexpr Color kSurface = rgb(0x2A, 0x2F, 0x37);
inline constexpr Color kSurfaceHover = rgb(0x35, 0x3B, 0x45);
inline constexpr Color kSurfaceDown = rgb(0x22, 0x26, 0x2D);
inline constexpr Color kOutline = rgb(0x43, 0x49, 0x54);
inline constexpr Color kText = rgb(0xE8, 0xEA, 0xED);
inline constexpr Color kMutedText = rgb(0xA4, 0xAA, 0xB3);
inline constexpr Color kDisabled = rgb(0x4A, 0x4F, 0x58);

inline constexpr Color kAccent = rgb(0x2F, 0x7D, 0xE1);
inline constexpr Color kAccentHover = rgb(0x4A, 0x92, 0xEC);
inline constexpr Color kAccentDown = rgb(0x23, 0x63, 0xB8);

// The face every caption of the suite uses; written into "GLOBAL" of the strings files.
inline constexpr const char16_t* kFontFace = u"DejaVu Sans";
inline constexpr int kFontSize = 15;

inline platform::Font font(int height, int weight = 400) {
    return {kFontFace, height, weight};
}

} // namespace skingen::palette
