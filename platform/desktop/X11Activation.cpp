/*
 * Activates a window on the display as a user request would: the time comes from the launch's
 * startup id or from the server, a minimised window is mapped again, and a _NET_ACTIVE_WINDOW
 * request goes to the window manager, with a plain raise when the manager lacks that support.
 */
#include "platform/desktop/X11Activation.h"

#include "platform/system/X11Properties.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <charconv>
#include <cstdint>

namespace platform::desktop::x11activation {
namespace {

Atom atom(Display* display, const char* name) {
    return XInternAtom(display, name, False);
}

void send_activation(Display* display, ::Window window, unsigned long user_time) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = atom(display, "_NET_ACTIVE_WINDOW");
    event.xclient.format = 32;
    event.xclient.data.l[0] = 1; // the request comes from an application
    event.xclient.data.l[1] = static_cast<long>(user_time);
    event.xclient.data.l[2] = None; // the requester has no window of its own in front
    // Sent to the root window with the substructure masks, so the window manager receives the
    // request rather than the target window.
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

} // namespace

std::optional<unsigned long> launch_time(std::string_view startup_id) {
    // rfind takes the last "_TIME", and everything after it must be digits; e.g. "app_TIME4711"
    // gives 4711, while "x_TIME12a" or "x_TIME0" give nothing.
    const size_t marker = startup_id.rfind("_TIME");
    if (marker == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view digits = startup_id.substr(marker + 5);
    // Parsed into 32 bits: digits that overflow make from_chars report an error, and no launch
    // time is returned.
    uint32_t time = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), time);
    if (error != std::errc{} || end != digits.data() + digits.size() || time == 0) {
        return std::nullopt;
    }
    return time;
}

unsigned long server_time(Display* display) {
    const ::Window scratch =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(display, scratch, PropertyChangeMask);
    const Atom property = atom(display, "_HALVRA_TIME");
    // Appending zero bytes still counts as a change, so the server answers with a PropertyNotify
    // stamped with its current time.
    XChangeProperty(display, scratch, property, XA_STRING, 8, PropModeAppend, nullptr, 0);
    XEvent event{};
    // The event answers the change; other events wait in the queue for the usual loop.
    XWindowEvent(display, scratch, PropertyChangeMask, &event);
    // The scratch window lives only for this one round trip.
    XDestroyWindow(display, scratch);
    return event.xproperty.time;
}

void activate(Display* display, unsigned long window, unsigned long user_time) {
    XWindowAttributes attributes{};
    // A window whose attributes cannot be read, such as one that no longer exists, is left alone.
    if (!XGetWindowAttributes(display, window, &attributes)) {
        return;
    }
    if (!x11::manager_supports(display, "_NET_ACTIVE_WINDOW")) {
        // Without the manager's support only a shown window is raised; a minimised one stays
        // minimised.
        if (attributes.map_state == IsViewable) {
            XRaiseWindow(display, window);
        }
        XFlush(display);
        return;
    }
    // A minimised window goes back to its normal state when it is mapped again.
    const auto state = x11::read_cardinal(display, window, atom(display, "WM_STATE"));
    // IconicState in WM_STATE marks a minimised window.
    if (state == static_cast<unsigned long>(IconicState)) {
        XMapWindow(display, window);
    }
    send_activation(display, window, user_time);
    XFlush(display);
}

} // namespace platform::desktop::x11activation
