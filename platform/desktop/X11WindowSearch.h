#pragma once

#include <optional>
#include <string>
#include <vector>

using Display = struct _XDisplay;

namespace platform::desktop {

// Finds the top-level windows of the suite's programs on a display, however a window manager
// nests them in frames of its own. Every suite window carries a marker property and its title
// in a property of the suite; the search reads both and remembers nothing between calls, so a
// manager that restarts or reparents a window in between changes nothing.
class X11WindowSearch {
public:
    struct Found {
        std::vector<unsigned long> windows;
        // Whether the whole tree was walked; when not, a window the manager is still framing
        // (reparented but not yet listed) may be missing.
        bool whole_tree = false;
    };

    explicit X11WindowSearch(Display* display);

    // The suite's windows: the ones the window manager lists plus the root window's own
    // children; the whole tree when no live manager lists its clients.
    Found suite_windows(Display* display) const;
    // Every suite window anywhere in the tree.
    std::vector<unsigned long> walk_tree(Display* display) const;
    // The suite title of a window; nothing for a window without one or gone.
    std::optional<std::string> title_of(Display* display, unsigned long window) const;

private:
    std::optional<std::vector<unsigned long>> managed_clients(Display* display) const;
    bool is_suite_window(Display* display, unsigned long window) const;

    unsigned long marker_ = 0, title_ = 0, client_list_ = 0, wm_state_ = 0;
};

} // namespace platform::desktop
