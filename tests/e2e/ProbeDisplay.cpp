#include "ProbeDisplay.h"

namespace x11probe {

Display* probe_display() {
    static Display* const display = XOpenDisplay(nullptr);
    return display;
}

} // namespace x11probe
