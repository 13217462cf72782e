#pragma once

#include "platform/gfx/Bitmap.h"

// The tray program's pictures: its icon, the notice's background and the disc the notice tints
// with a profile's colour.
namespace skingen {

// A keyboard on the accent colour, size × size.
platform::Bitmap DrawTrayIcon(int size);
// The notice without its texts and disc: a dark card with a border and an accent edge.
platform::Bitmap DrawNoticeCard();
// A white disc with smooth edges on transparency, to be tinted.
platform::Bitmap DrawSwatch();

} // namespace skingen
