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
    const Atom atom = XInternAtom(display, name, False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string value;
    if (XGetWindowProperty(display, window, atom, 0, 1 << 16, False, AnyPropertyType, &type,
                           &format, &count, &after, &data) == Success &&
        data) {
        const size_t unit = format == 32 ? sizeof(long) : static_cast<size_t>(format / 8);
        value.assign(reinterpret_cast<char*>(data), count * unit);
    }
    if (data) {
        XFree(data);
    }
    return value;
}

unsigned long first_item(const std::string& value) {
    long item = 0;
    if (value.size() >= sizeof item) {
        value.copy(reinterpret_cast<char*>(&item), sizeof item);
    }
    return static_cast<unsigned long>(item);
}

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
    const size_t instance_end = value.find('\0');
    if (instance_end == std::string::npos) {
        return "";
    }
    const std::string rest = value.substr(instance_end + 1);
    return rest.substr(0, rest.find('\0'));
}

unsigned long active_window() {
    Display* display = probe_display();
    return display ? first_item(property(display, DefaultRootWindow(display), "_NET_ACTIVE_WINDOW"))
                   : 0;
}

bool is_minimised(unsigned long window) {
    Display* display = probe_display();
    return display && first_item(property(display, window, "WM_STATE")) == IconicState;
}

unsigned long map_other_window(int x, int y, int width, int height) {
    Display* display = probe_display();
    if (!display) {
        return 0;
    }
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
    const ::Window gone = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
    XDestroyWindow(display, gone);
    std::vector<long> list{static_cast<long>(gone)};
    list.insert(list.end(), clients.begin(), clients.end());
    const long check = static_cast<long>(XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0));
    const Atom check_atom = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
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
    XChangeProperty(display, scratch, XA_WM_NAME, XA_STRING, 8, PropModeAppend, nullptr, 0);
    XEvent event{};
    XWindowEvent(display, scratch, PropertyChangeMask, &event);
    XDestroyWindow(display, scratch);
    XSync(display, False);
    return event.xproperty.time;
}

} // namespace x11probe
