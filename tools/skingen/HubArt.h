#pragma once

#include "platform/gfx/Bitmap.h"

// The hub window's pictures: its outline and the surface shown where the plug-in's page does not
// cover it. The window is sized to hold the plug-in's main page.
namespace skingen {

namespace hub_layout {
inline constexpr platform::Size kSize{1000, 640};
inline constexpr int kCornerRadius = 14;
inline constexpr int kBandHeight = 44;
} // namespace hub_layout

// White outside, black inside: a rounded rectangle of the window's size.
platform::Bitmap DrawHubMask();
// The window's surface: a title band with the suite's name over a plain dark area that tells
// the user when no settings page could be shown.
platform::Bitmap DrawHubBackground();

// The program's icon: a key cap in the accent colour, readable at task-bar size.
inline constexpr platform::Size kHubIconSize{48, 48};
platform::Bitmap DrawHubIcon();

} // namespace skingen
