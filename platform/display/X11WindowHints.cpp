/*
 * Writes the ICCCM and EWMH properties that a window manager reads from a top-level window, and
 * sends the client messages that ask the manager to act. write_hints is the entry point for a new
 * window: it sets override-redirect, and for a managed window writes protocols, WM_HINTS, fixed
 * size hints, motif hints, window type, owner states and user time. activate, request_move and
 * cancel_move build a client message with root_message and deliver it through send_to_root.
 * protocol_of and answer_ping handle the manager's WM_PROTOCOLS messages.
 */
#include "platform/display/X11WindowHints.h"

#include "platform/system/X11Properties.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <vector>

namespace platform::x11hints {
namespace {

// The motif hints' fields and bits, as every manager reads them.
constexpr long kMotifFunctions = 1;
// The flags word marks which later fields are valid. Setting the decorations bit while leaving
// that field 0 asks for no decorations at all.
constexpr long kMotifDecorations = 2;
constexpr long kFunctionMove = 4;
constexpr long kFunctionMinimize = 8;
constexpr long kFunctionClose = 32;
constexpr int kMotifLength = 5;

// _NET_WM_MOVERESIZE's directions used here.
constexpr long kMoveResizeMove = 8;
// Move and cancel are the only _NET_WM_MOVERESIZE directions sent here.
constexpr long kMoveResizeCancel = 11;
// The source of a request: 1 for an application, 2 for a pager or task bar.
constexpr long kFromApplication = 1;
// A pager source is used by activate so that managers with focus-stealing prevention honour the
// request.
constexpr long kFromPager = 2;

// With only_if_exists False, the atom is created on the server when it does not exist yet.
Atom atom(Display* display, const char* name) {
    return XInternAtom(display, name, False);
}

// Format-32 data is passed to Xlib as an array of long, which is what a vector of Atom is, and
// PropModeReplace drops any earlier list.
void write_atoms(Display* display, unsigned long native, const char* property,
                 const std::vector<Atom>& atoms) {
    XChangeProperty(display, native, atom(display, property), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(atoms.data()),
                    static_cast<int>(atoms.size()));
}

// A popup would fall to NORMAL, but write_hints returns before asking for a popup's type.
const char* type_name(Window::Kind kind) {
    switch (kind) {
    case Window::Kind::dialog:
        return "_NET_WM_WINDOW_TYPE_DIALOG";
    case Window::Kind::utility:
        return "_NET_WM_WINDOW_TYPE_UTILITY";
    default:
        return "_NET_WM_WINDOW_TYPE_NORMAL";
    }
}

// The functions the manager offers (in its menu, its keys and its buttons): a skinned window of
// fixed size is never resized or maximised, only a program's main window is minimised on its
// own, and a utility panel lives and goes with its owner.
long functions_of(Window::Kind kind) {
    // The values are bit sums: normal gives 4|8|32 = 44, dialog 4|32 = 36, and utility and any
    // other kind only move, 4.
    switch (kind) {
    case Window::Kind::normal:
        return kFunctionMove | kFunctionMinimize | kFunctionClose;
    case Window::Kind::dialog:
        return kFunctionMove | kFunctionClose;
    default:
        return kFunctionMove;
    }
}

void write_motif_hints(Display* display, unsigned long native, Window::Kind kind) {
    const Atom hints = atom(display, "_MOTIF_WM_HINTS");
    // The skin draws the whole window: no decorations.
    const long value[kMotifLength] = {kMotifFunctions | kMotifDecorations, functions_of(kind), 0, 0,
                                      0};
    XChangeProperty(display, native, hints, hints, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(value), kMotifLength);
}

void write_protocols(Display* display, unsigned long native) {
    Atom protocols[] = {atom(display, "WM_DELETE_WINDOW"), atom(display, "_NET_WM_PING")};
    XSetWMProtocols(display, native, protocols, 2);
}

void write_wm_hints(Display* display, unsigned long native) {
    XWMHints hints{};
    // An input hint of True lets the manager hand this window the focus, and NormalState has it
    // mapped as a normal window rather than iconified.
    hints.flags = InputHint | StateHint;
    hints.input = True;
    hints.initial_state = NormalState;
    XSetWMHints(display, native, &hints);
}

void write_owner(Display* display, unsigned long native, const WindowHints& hints) {
    // With no owner, both properties are deleted so that a window rewritten after losing its owner
    // no longer reads as transient or skipped.
    if (hints.owner == 0) {
        XDeleteProperty(display, native, XA_WM_TRANSIENT_FOR);
        XDeleteProperty(display, native, atom(display, "_NET_WM_STATE"));
        return;
    }
    XSetTransientForHint(display, native, hints.owner);
    // An owned window stays off the task bar and pager. _NET_WM_STATE is replaced as a whole, so
    // modal is present only when asked for.
    std::vector<Atom> states{atom(display, "_NET_WM_STATE_SKIP_TASKBAR"),
                             atom(display, "_NET_WM_STATE_SKIP_PAGER")};
    if (hints.modal) {
        states.push_back(atom(display, "_NET_WM_STATE_MODAL"));
    }
    write_atoms(display, native, "_NET_WM_STATE", states);
}

void send_to_root(Display* display, XEvent& event) {
    // EWMH requests go to the root with both substructure masks, which is how the manager,
    // selecting them on the root, receives them.
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(display);
}

XEvent root_message(Display* display, unsigned long native, const char* type) {
    // The window field names the window the request is about; the message itself is delivered to
    // the root.
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = native;
    event.xclient.message_type = atom(display, type);
    event.xclient.format = 32;
    return event;
}

} // namespace

bool managed(Window::Kind kind) {
    return kind != Window::Kind::popup;
}

void write_hints(Display* display, unsigned long native, const WindowHints& hints) {
    XSetWindowAttributes attributes{};
    // Override-redirect is written for every kind, so a window that changes kind between calls
    // gets the flag set or cleared.
    attributes.override_redirect = managed(hints.kind) ? False : True;
    XChangeWindowAttributes(display, native, CWOverrideRedirect, &attributes);
    // A popup gets nothing more: the manager never sees it.
    if (!managed(hints.kind)) {
        return;
    }
    write_protocols(display, native);
    write_wm_hints(display, native);
    write_size_hints(display, native, hints.rect);
    write_motif_hints(display, native, hints.kind);
    write_atoms(display, native, "_NET_WM_WINDOW_TYPE", {atom(display, type_name(hints.kind))});
    write_owner(display, native, hints);
    // A zero time is not written, so any value already on the window stays.
    if (hints.user_time != 0) {
        x11::write_cardinal(display, native, atom(display, "_NET_WM_USER_TIME"), hints.user_time);
    }
}

void write_size_hints(Display* display, unsigned long native, const Rect& rect) {
    XSizeHints hints{};
    // A position the program chose: every manager keeps it rather than placing the window.
    hints.flags = USPosition | PPosition | PSize | PMinSize | PMaxSize | PWinGravity;
    hints.x = rect.left;
    hints.y = rect.top;
    // A zero or negative rect still yields a 1x1 hint, since size hints of 0 are not valid.
    hints.width = hints.min_width = hints.max_width = std::max(rect.width(), 1);
    hints.height = hints.min_height = hints.max_height = std::max(rect.height(), 1);
    // North-west gravity makes x and y the top-left corner of the window as placed.
    hints.win_gravity = NorthWestGravity;
    XSetWMNormalHints(display, native, &hints);
}

void activate(Display* display, unsigned long native) {
    // Without EWMH activation support the window raises and focuses itself; with CurrentTime the
    // focus request is not checked against an older timestamp.
    if (!x11::manager_supports(display, "_NET_ACTIVE_WINDOW")) {
        XRaiseWindow(display, native);
        XSetInputFocus(display, native, RevertToParent, CurrentTime);
        XFlush(display);
        return;
    }
    XEvent event = root_message(display, native, "_NET_ACTIVE_WINDOW");
    // l[2], the requester's active window, is left 0.
    event.xclient.data.l[0] = kFromPager;
    event.xclient.data.l[1] = CurrentTime;
    send_to_root(display, event);
}

Protocol protocol_of(Display* display, const XEvent& event) {
    if (event.type != ClientMessage || event.xclient.format != 32 ||
        event.xclient.message_type != atom(display, "WM_PROTOCOLS")) {
        return Protocol::none;
    }
    const auto request = static_cast<Atom>(event.xclient.data.l[0]);
    if (request == atom(display, "WM_DELETE_WINDOW")) {
        return Protocol::delete_window;
    }
    // Any other protocol atom maps to none.
    return request == atom(display, "_NET_WM_PING") ? Protocol::ping : Protocol::none;
}

void answer_ping(Display* display, const XEvent& event) {
    // The whole event is copied, so the timestamp and window in its data come back as the ping
    // arrived; only the target changes to the root.
    XEvent reply = event;
    reply.xclient.window = DefaultRootWindow(display);
    send_to_root(display, reply);
}

void request_move(Display* display, unsigned long native, Point screen) {
    XEvent event = root_message(display, native, "_NET_WM_MOVERESIZE");
    // x and y are the pointer's root position, followed by direction, button 1 and source.
    event.xclient.data.l[0] = screen.x;
    event.xclient.data.l[1] = screen.y;
    event.xclient.data.l[2] = kMoveResizeMove;
    event.xclient.data.l[3] = Button1;
    event.xclient.data.l[4] = kFromApplication;
    send_to_root(display, event);
}

void cancel_move(Display* display, unsigned long native) {
    XEvent event = root_message(display, native, "_NET_WM_MOVERESIZE");
    // The pointer position and button are left 0 for a cancel.
    event.xclient.data.l[2] = kMoveResizeCancel;
    event.xclient.data.l[4] = kFromApplication;
    send_to_root(display, event);
}

} // namespace platform::x11hints
