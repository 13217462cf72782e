/*
 * Reads and changes X server state through the probe's own display connection, so tests can see
 * what the program under test told the window manager and can act as the manager or as another
 * client. Every public call first fetches probe_display and returns 0, false or empty when there
 * is none. Private helpers read raw properties, atom lists, size hints and Motif hints, and walk
 * the window tree recursively; the public calls build on them. Calls that change server state end
 * with XSync, so that the change has reached the server before the test looks.
 */
#include "X11Probe.h"

#include "ProbeDisplay.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <algorithm>
#include <vector>

namespace x11probe {
namespace {

// The raw bytes of a property (32-bit items as Xlib's longs); empty when there is none.
std::string property(Display* display, ::Window window, const char* name) {
    // With only_if_exists False the atom is created if the server does not know the name yet, so
    // the lookup cannot fail for a new name.
    const Atom atom = XInternAtom(display, name, False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string value;
    // The length is counted in 32-bit units, so up to 1 << 16 units are fetched, and any property
    // type is accepted.
    if (XGetWindowProperty(display, window, atom, 0, 1 << 16, False, AnyPropertyType, &type,
                           &format, &count, &after, &data) == Success &&
        data) {
        // Xlib hands 32-bit items back as longs, so three items make 24 bytes on a 64-bit build;
        // 8- and 16-bit items take format / 8 bytes each.
        const size_t unit = format == 32 ? sizeof(long) : static_cast<size_t>(format / 8);
        value.assign(reinterpret_cast<char*>(data), count * unit);
    }
    if (data) {
        XFree(data);
    }
    return value;
}

// Reads the first long of a property value; a value shorter than a long, including a missing
// property, gives 0.
unsigned long first_item(const std::string& value) {
    long item = 0;
    if (value.size() >= sizeof item) {
        value.copy(reinterpret_cast<char*>(&item), sizeof item);
    }
    return static_cast<unsigned long>(item);
}

// XQueryTree lists the children bottom of the stack first, which is_above relies on.
std::vector<::Window> children_of(Display* display, ::Window window) {
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    std::vector<::Window> list;
    if (XQueryTree(display, window, &root, &parent, &children, &count) && children) {
        list.assign(children, children + count);
        XFree(children);
    }
    return list;
}

// Depth-first: each child is compared before its own subtree is searched, and the first match in
// that order wins. The raw bytes of _HALVRA_TITLE must equal title exactly.
unsigned long search(Display* display, ::Window window, const std::string& title) {
    for (const ::Window child : children_of(display, window)) {
        if (property(display, child, "_HALVRA_TITLE") == title) {
            return child;
        }
        if (const unsigned long found = search(display, child, title)) {
            return found;
        }
    }
    return 0;
}

} // namespace

bool is_mapped(unsigned long window) {
    Display* display = probe_display();
    if (!display) {
        return false;
    }
    XWindowAttributes attributes{};
    // Viewable and unviewable windows both count as mapped; a failed query counts as not mapped.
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
    // Writes _NET_ACTIVE_WINDOW on the root as a manager would, without moving the input focus.
    XChangeProperty(display, DefaultRootWindow(display), active, XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&value), 1);
    XSync(display, False);
}

unsigned long find_titled(const std::string& title) {
    Display* display = probe_display();
    return display ? search(display, DefaultRootWindow(display), title) : 0;
}

std::string caption(unsigned long window) {
    Display* display = probe_display();
    return display ? property(display, window, "_NET_WM_NAME") : "";
}

std::string class_name(unsigned long window) {
    Display* display = probe_display();
    if (!display) {
        return "";
    }
    // WM_CLASS holds the instance and the class, each ended by a zero byte.
    const std::string value = property(display, window, "WM_CLASS");
    // For a value such as "inst\0Class\0" the instance ends at the first zero byte, and "Class" is
    // returned; without a zero byte the result is empty.
    const size_t instance_end = value.find('\0');
    if (instance_end == std::string::npos) {
        return "";
    }
    const std::string rest = value.substr(instance_end + 1);
    return rest.substr(0, rest.find('\0'));
}

unsigned long active_window() {
    Display* display = probe_display();
    // Gives 0 when no manager has set _NET_ACTIVE_WINDOW on the root.
    return display ? first_item(property(display, DefaultRootWindow(display), "_NET_ACTIVE_WINDOW"))
                   : 0;
}

unsigned long cardinal(unsigned long window, const char* name) {
    Display* display = probe_display();
    return display ? first_item(property(display, window, name)) : 0;
}

bool is_minimised(unsigned long window) {
    Display* display = probe_display();
    // A missing WM_STATE reads as 0, which is not IconicState, so the window counts as not
    // minimised.
    return display && first_item(property(display, window, "WM_STATE")) == IconicState;
}

unsigned long map_other_window(int x, int y, int width, int height) {
    Display* display = probe_display();
    if (!display) {
        return 0;
    }
    // A plain window of the probe's own client with a gray background and no border, raised on
    // mapping, so it stands for another program's window.
    const ::Window window =
        XCreateSimpleWindow(display, DefaultRootWindow(display), x, y, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), 0, 0, 0x808080);
    XMapRaised(display, window);
    XSync(display, False);
    return window;
}

bool is_above(unsigned long a, unsigned long b) {
    Display* display = probe_display();
    if (!display) {
        return false;
    }
    const ::Window root = DefaultRootWindow(display);
    // Walks up parents until the window whose parent is the root, which under a manager is the
    // frame holding the client. A failed query gives 0.
    const auto top_of = [&](::Window window) {
        for (;;) {
            ::Window found_root = 0, parent = 0, *children = nullptr;
            unsigned int count = 0;
            if (!XQueryTree(display, window, &found_root, &parent, &children, &count)) {
                return ::Window{0};
            }
            if (children) {
                XFree(children);
            }
            if (parent == root) {
                return window;
            }
            window = parent;
        }
    };
    const ::Window top_a = top_of(a), top_b = top_of(b);
    const auto stack = children_of(display, root); // bottom first
    const auto position = [&](::Window window) {
        return std::find(stack.begin(), stack.end(), window);
    };
    // False when either top-level window cannot be found; otherwise a later place in the
    // bottom-first stack means higher.
    return top_a && top_b && position(top_a) != stack.end() && position(top_b) != stack.end() &&
           position(top_a) > position(top_b);
}

void nest(unsigned long window, int depth) {
    Display* display = probe_display();
    if (!display) {
        return;
    }
    ::Window parent = DefaultRootWindow(display);
    for (int level = 0; level < depth; ++level) {
        // Builds a chain of depth small windows, each inside the last, and moves window into the
        // innermost; with depth 0 the window is moved straight under the root.
        parent = XCreateSimpleWindow(display, parent, 0, 0, 10, 10, 0, 0, 0);
    }
    XReparentWindow(display, window, parent, 0, 0);
    XSync(display, False);
}

unsigned long pretend_manager(const std::vector<unsigned long>& clients) {
    Display* display = probe_display();
    if (!display) {
        return 0;
    }
    const ::Window root = DefaultRootWindow(display);
    // This id is destroyed at once, so the client list begins with a window that no longer exists,
    // followed by the given clients.
    const ::Window gone = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
    XDestroyWindow(display, gone);
    std::vector<long> list{static_cast<long>(gone)};
    list.insert(list.end(), clients.begin(), clients.end());
    const long check = static_cast<long>(XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0));
    const Atom check_atom = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    // The check window and the root both point at the check window, as a running EWMH manager
    // shows itself; the caller can remove it again with destroy_window.
    for (const ::Window window : {static_cast<::Window>(check), root}) {
        XChangeProperty(display, window, check_atom, XA_WINDOW, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&check), 1);
    }
    XChangeProperty(display, root, XInternAtom(display, "_NET_CLIENT_LIST", False), XA_WINDOW, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(list.data()),
                    static_cast<int>(list.size()));
    XSync(display, False);
    return static_cast<unsigned long>(check);
}

void destroy_window(unsigned long window) {
    if (Display* display = probe_display()) {
        XDestroyWindow(display, window);
        XSync(display, False);
    }
}

unsigned long server_time() {
    Display* display = probe_display();
    if (!display) {
        return 0;
    }
    const ::Window scratch =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(display, scratch, PropertyChangeMask);
    // Appending zero bytes changes nothing but still makes the server send a PropertyNotify, whose
    // time field is the current server time; XWindowEvent blocks until that event comes.
    XChangeProperty(display, scratch, XA_WM_NAME, XA_STRING, 8, PropModeAppend, nullptr, 0);
    XEvent event{};
    XWindowEvent(display, scratch, PropertyChangeMask, &event);
    XDestroyWindow(display, scratch);
    XSync(display, False);
    return event.xproperty.time;
}

} // namespace x11probe

namespace x11probe {
namespace {

std::vector<std::string> atom_list(Display* display, unsigned long window, const char* property) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<std::string> names;
    // Only properties of type ATOM are read, at most 64 items; each item is an Atom and each name
    // is freed after copying.
    if (XGetWindowProperty(display, window, XInternAtom(display, property, False), 0, 64, False,
                           XA_ATOM, &type, &format, &count, &after, &data) == Success &&
        data) {
        const auto* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < count; ++i) {
            char* name = XGetAtomName(display, atoms[i]);
            names.emplace_back(name ? name : "");
            XFree(name);
        }
        XFree(data);
    }
    return names;
}

void read_motif_hints(Display* display, unsigned long window, ManagerHints& hints) {
    const Atom motif = XInternAtom(display, "_MOTIF_WM_HINTS", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, motif, 0, 5, False, AnyPropertyType, &type, &format,
                           &count, &after, &data) == Success &&
        data && count >= 3) {
        const auto* fields = reinterpret_cast<const long*>(data);
        // Flag bit 1 says the functions field is set and bit 2 the decorations field; an unset
        // field reads as -1. For flags 3 and functions 4 | 32, the result is 36. A missing or
        // short property leaves both fields as they were.
        hints.motif_functions = fields[0] & 1 ? fields[1] : -1;
        hints.motif_decorations = fields[0] & 2 ? fields[2] : -1;
    }
    if (data) {
        XFree(data);
    }
}

void read_size_hints(Display* display, unsigned long window, ManagerHints& hints) {
    XSizeHints size{};
    long supplied = 0;
    // When the window has no WM_NORMAL_HINTS, every size field keeps its default; min and max are
    // copied only when their flag is set.
    if (!XGetWMNormalHints(display, window, &size, &supplied)) {
        return;
    }
    hints.user_position = (size.flags & USPosition) != 0;
    hints.program_position = (size.flags & PPosition) != 0;
    if (size.flags & PMinSize) {
        hints.min_width = size.min_width;
        hints.min_height = size.min_height;
    }
    if (size.flags & PMaxSize) {
        hints.max_width = size.max_width;
        hints.max_height = size.max_height;
    }
}

// Only the common fields of a 32-bit ClientMessage are filled; callers put the data words in.
XEvent client_message(Display* display, unsigned long window, const char* type) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, type, False);
    event.xclient.format = 32;
    return event;
}

void collect_transients(Display* display, ::Window window, unsigned long owner,
                        std::vector<unsigned long>& found) {
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count)) {
        return;
    }
    for (unsigned int i = 0; i < count; ++i) {
        ::Window transient_for = 0;
        // The whole tree is walked, so transients reparented into manager frames are found at any
        // depth, not only among the root's children.
        if (XGetTransientForHint(display, children[i], &transient_for) && transient_for == owner) {
            found.push_back(children[i]);
        }
        collect_transients(display, children[i], owner, found);
    }
    if (children) {
        XFree(children);
    }
}

} // namespace

std::vector<unsigned long> transients_of(unsigned long owner) {
    std::vector<unsigned long> found;
    if (Display* display = probe_display()) {
        collect_transients(display, DefaultRootWindow(display), owner, found);
    }
    return found;
}

ManagerHints manager_hints(unsigned long window) {
    ManagerHints hints;
    Display* display = probe_display();
    if (!display) {
        return hints;
    }
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, window, &attributes)) {
        hints.override_redirect = attributes.override_redirect != 0;
    }
    hints.protocols = atom_list(display, window, "WM_PROTOCOLS");
    hints.types = atom_list(display, window, "_NET_WM_WINDOW_TYPE");
    hints.states = atom_list(display, window, "_NET_WM_STATE");
    ::Window owner = 0;
    if (XGetTransientForHint(display, window, &owner)) {
        hints.transient_for = owner;
    }
    read_size_hints(display, window, hints);
    read_motif_hints(display, window, hints);
    return hints;
}

// Sent straight to the window with an empty event mask, so the event goes to the client that made
// the window. The third word holds the window, as a ping answer must carry it back.
void send_protocol(unsigned long window, const char* protocol, long timestamp) {
    Display* display = probe_display();
    if (!display) {
        return;
    }
    XEvent event = client_message(display, window, "WM_PROTOCOLS");
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, protocol, False));
    event.xclient.data.l[1] = timestamp;
    event.xclient.data.l[2] = static_cast<long>(window);
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
}

void request_close(unsigned long window) {
    Display* display = probe_display();
    if (!display) {
        return;
    }
    XEvent event = client_message(display, window, "_NET_CLOSE_WINDOW");
    event.xclient.data.l[1] = 2; // as a task bar asks
    // Sent to the root with the substructure masks so that a running manager receives it and
    // decides on the close.
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XSync(display, False);
}

void give_focus(unsigned long window) {
    if (Display* display = probe_display()) {
        // The focus goes back to the parent if the window goes away; CurrentTime skips any check
        // of the timestamp.
        XSetInputFocus(display, window, RevertToParent, CurrentTime);
        XSync(display, False);
    }
}

unsigned long focused_window() {
    Display* display = probe_display();
    ::Window focus = 0;
    int revert = 0;
    if (display) {
        XGetInputFocus(display, &focus, &revert);
    }
    // None and PointerRoot, whose values are at most PointerRoot, both give 0, so only a real
    // window is returned.
    return focus > PointerRoot ? focus : 0;
}

void listen_for_pings() {
    if (Display* display = probe_display()) {
        // A client answers a ping by sending it to the root with the substructure masks, so
        // selecting SubstructureNotify on the root lets the probe receive it.
        XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
        XSync(display, False);
    }
}

bool ping_answered(unsigned long window, long timestamp) {
    Display* display = probe_display();
    if (!display) {
        return false;
    }
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom ping = XInternAtom(display, "_NET_WM_PING", False);
    // XSync first so every reply the server has already sent is in the queue before it is
    // searched.
    XSync(display, False);
    XEvent event{};
    // Each ClientMessage taken from the queue is removed, the matching one too, so a later call
    // does not see an answer that has already been found and other client messages are lost.
    while (XCheckTypedEvent(display, ClientMessage, &event)) {
        const XClientMessageEvent& message = event.xclient;
        if (message.window == DefaultRootWindow(display) && message.message_type == protocols &&
            static_cast<Atom>(message.data.l[0]) == ping && message.data.l[1] == timestamp &&
            static_cast<unsigned long>(message.data.l[2]) == window) {
            return true;
        }
    }
    return false;
}

} // namespace x11probe
