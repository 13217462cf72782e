/*
 * Finds the process behind the active window. process_id reads the window id held by
 * _NET_ACTIVE_WINDOW on the root window. pid_of then climbs from that window toward the root until
 * some window carries _NET_WM_PID. process_name turns that pid into an executable name, and a pid
 * of zero counts as none.
 */
#include "platform/system/Foreground.h"

#include "platform/system/Processes.h"
#include "platform/system/X11Properties.h"
#include "platform/system/X11Session.h"

#include <X11/Xlib.h>

namespace platform::foreground {
namespace {

// The process id on the window or, when a window manager's frame or a toolkit's inner window
// is named active, on its nearest ancestor that has one.
std::optional<unsigned long> pid_of(Display* display, ::Window window, Atom pid_atom) {
    // Eight levels bound the walk, and a zero window ends it at once.
    for (int depth = 0; window && depth < 8; ++depth) {
        if (const auto pid = x11::read_cardinal(display, window, pid_atom)) {
            return pid;
        }
        ::Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, window, &root, &parent, &children, &count)) {
            return std::nullopt;
        }
        if (children) {
            XFree(children);
        }
        // The root window is never asked for a pid: reaching it ends the walk with nothing.
        window = parent == root ? 0 : parent;
    }
    return std::nullopt;
}

} // namespace

std::optional<pid_t> process_id() {
    std::optional<unsigned long> pid;
    x11::with_display([&](Display* display) {
        const Atom active = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
        const Atom pid_atom = XInternAtom(display, "_NET_WM_PID", False);
        const auto window = x11::read_cardinal(display, DefaultRootWindow(display), active);
        // A missing property, or one holding window 0, leaves pid empty.
        if (window && *window) {
            pid = pid_of(display, *window, pid_atom);
        }
    });
    if (!pid || *pid == 0) {
        return std::nullopt;
    }
    return static_cast<pid_t>(*pid);
}

std::u16string process_name() {
    const auto pid = process_id();
    return pid ? processes::exe_name(*pid).value_or(u"") : u"";
}

} // namespace platform::foreground
