#include "X11Probe.h"

#include "ProbeDisplay.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace x11probe {

bool is_mapped(unsigned long window) {
    Display* display = probe_display();
    if (!display) {
        return false;
    }
    XWindowAttributes attributes{};
    const bool mapped =
        XGetWindowAttributes(display, window, &attributes) && attributes.map_state != IsUnmapped;
    return mapped;
}

void announce_active_window(unsigned long window) {
    Display* display = probe_display();
    if (!display) {
        return;
    }
    const Atom active = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
    const long value = static_cast<long>(window);
    XChangeProperty(display, DefaultRootWindow(display), active, XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&value), 1);
    XSync(display, False);
}

} // namespace x11probe
