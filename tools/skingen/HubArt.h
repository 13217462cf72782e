#pragma once

#include "platform/gfx/Bitmap.h"
#include "tools/skingen/StatePictures.h"

// The hub window's pictures: its outline and the surface shown where the plug-in's page does not
// cover it. The window is sized to hold the plug-in's main page.
namespace skingen {

namespace hub_layout {
inline constexpr platform::Size kSize{1000, 640};
inline constexpr int kCornerRadius = 14;
inline constexpr int kBandHeight = 44;
// The window's close button on the title band, where the settings page has its own.
inline constexpr platform::Rect kCloseButton = platform::Rect::from_xywh(958, 8, 30, 28);
} // namespace hub_layout

// White outside, black inside: a rounded rectangle of the window's size.
platform::Bitmap DrawHubMask();
// The window's surface in a state of its close button: a title band with the suite's name and
// the close button over a plain dark area that tells the user when no settings page could be
// shown.
platform::Bitmap DrawHubBackground(ArtState state);

// The program's icon: a key cap in the accent colour, readable at task-bar size.
inline constexpr platform::Size kHubIconSize{48, 48};
platform::Bitmap DrawHubIcon();

} // namespace skingen
