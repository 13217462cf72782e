#pragma once

// Finding the X11 windows of the programs under test by the titles the suite finds them by.
#include "X11Probe.h"

#include <string>

// The X11 window whose suite title is exactly title, 0 when there is none.
inline unsigned long FindWindow(const std::string& title) {
    return x11probe::find_titled(title);
}
