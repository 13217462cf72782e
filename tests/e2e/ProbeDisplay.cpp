#include "ProbeDisplay.h"

namespace x11probe {
namespace {

// A window looked at may be gone by then (a dialog just closed): that is an answer, not a
// reason to end the test program as Xlib's default handler would.
int ignore_error(Display*, XErrorEvent*) {
    return 0;
}

} // namespace

Display* probe_display() {
    static Display* const display = [] {
        Display* opened = XOpenDisplay(nullptr);
        if (opened) {
            XSetErrorHandler(ignore_error);
        }
        return opened;
    }();
    return display;
}

} // namespace x11probe
