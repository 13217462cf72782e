#pragma once

// The window layer shares its points and rectangles with the graphics layer, so a window's
// rectangle can be handed to a canvas as it is.
#include "platform/gfx/Geometry.h"
