#pragma once

#include <X11/Xlib.h>

namespace x11probe {

// The one connection the test program looks at the server through, opened on first use and
// kept: opening and closing a display for every look, hundreds of times while the program's
// own connection is busy on its thread, corrupted the heap now and then (libX11 1.8).
Display* probe_display();

} // namespace x11probe
