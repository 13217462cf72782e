#include "platform/desktop/X11WindowSearch.h"

#include "platform/system/X11Properties.h"

#include <X11/Xlib.h>
#include <algorithm>
#include <unordered_set>

namespace platform::desktop {
namespace {

const char* kAtomNames[] = {"_HALVRA_WINDOW", "_HALVRA_TITLE", "_NET_CLIENT_LIST", "WM_STATE"};

// A window's children, top of the stacking order first; none when the window is gone.
std::vector<::Window> children_of(Display* display, ::Window window) {
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count)) {
        return {};
    }
    std::vector<::Window> list(children, children + count);
    if (children) {
        XFree(children);
    }
    std::reverse(list.begin(), list.end());
    return list;
}

} // namespace

X11WindowSearch::X11WindowSearch(Display* display) {
    Atom atoms[std::size(kAtomNames)];
    XInternAtoms(display, const_cast<char**>(kAtomNames), std::size(kAtomNames), False, atoms);
    marker_ = atoms[0];
    title_ = atoms[1];
    client_list_ = atoms[2];
    wm_state_ = atoms[3];
}

bool X11WindowSearch::is_suite_window(Display* display, unsigned long window) const {
    return x11::read_cardinal(display, window, marker_).has_value();
}

std::optional<std::string> X11WindowSearch::title_of(Display* display, unsigned long window) const {
    return x11::read_bytes(display, window, title_);
}

std::optional<std::vector<unsigned long>> X11WindowSearch::managed_clients(Display* display) const {
    // The client list of a manager that ended is stale.
    if (!x11::manager_running(display)) {
        return std::nullopt;
    }
    auto clients = x11::read_cardinals(display, DefaultRootWindow(display), client_list_);
    if (clients) {
        std::reverse(clients->begin(), clients->end()); // newest first
    }
    return clients;
}

X11WindowSearch::Found X11WindowSearch::suite_windows(Display* display) const {
    // A window manager reparents only the windows that are mapped, and it lists exactly those
    // as its clients. Windows that are never mapped (the agent's and the tray program's hidden
    // windows) and windows of a manager that does not reparent stay children of the root. The
    // list and the root's children together hold every suite window, except one that the
    // manager is framing at this moment; lookups that miss walk the whole tree.
    auto clients = managed_clients(display);
    if (!clients) {
        return Found{walk_tree(display), true};
    }
    std::unordered_set<unsigned long> seen;
    Found found;
    const auto add = [&](unsigned long window) {
        // Entries of the list are checked one by one: the list may name windows already gone.
        if (seen.insert(window).second && is_suite_window(display, window)) {
            found.windows.push_back(window);
        }
    };
    std::for_each(clients->begin(), clients->end(), add);
    for (const ::Window child : children_of(display, DefaultRootWindow(display))) {
        add(child);
    }
    return found;
}

std::vector<unsigned long> X11WindowSearch::walk_tree(Display* display) const {
    // Depth first, top of the stacking order first. A client window (one that carries
    // WM_STATE) holds only its own program's inner windows, so the walk stops there.
    std::vector<unsigned long> found;
    std::vector<::Window> pending = children_of(display, DefaultRootWindow(display));
    std::reverse(pending.begin(), pending.end());
    while (!pending.empty()) {
        const ::Window window = pending.back();
        pending.pop_back();
        if (is_suite_window(display, window)) {
            found.push_back(window);
            continue;
        }
        if (x11::read_cardinal(display, window, wm_state_)) {
            continue;
        }
        auto children = children_of(display, window);
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
    return found;
}

} // namespace platform::desktop
