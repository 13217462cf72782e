#pragma once

#include "platform/gfx/Geometry.h"

// The colours the skinned controls draw with where no picture covers them; they match the
// generated skins: dark surfaces, light text, one blue accent.
namespace control_colors {

inline constexpr platform::Color kText = platform::rgb(0xE8, 0xEA, 0xED);
inline constexpr platform::Color kMutedText = platform::rgb(0xA4, 0xAA, 0xB3);
inline constexpr platform::Color kInactiveText = platform::rgb(0x6A, 0x70, 0x79);
inline constexpr platform::Color kRow = platform::rgb(0x1B, 0x1E, 0x24);
inline constexpr platform::Color kRowAlternate = platform::rgb(0x20, 0x24, 0x2A);
inline constexpr platform::Color kHeader = platform::rgb(0x22, 0x26, 0x2D);
inline constexpr platform::Color kSurface = platform::rgb(0x2A, 0x2F, 0x37);
inline constexpr platform::Color kSeparator = platform::rgb(0x34, 0x39, 0x42);
inline constexpr platform::Color kHighlight = platform::rgb(0x35, 0x3B, 0x45);
inline constexpr platform::Color kSelectedRow = platform::rgb(0x2A, 0x3A, 0x52);
inline constexpr platform::Color kAccent = platform::rgb(0x2F, 0x7D, 0xE1);
// The outline of a selected cell and the frame of a hovered button: red (0x0000FF).
inline constexpr platform::Color kMarker = platform::rgb(255, 0, 0);

} // namespace control_colors
