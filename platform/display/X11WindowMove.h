#pragma once

#include "platform/window/Geometry.h"

#include <optional>

using Display = struct _XDisplay;
union _XEvent;

namespace platform {

// Whether a FocusOut event says that the focus went to another window (not a grab's passing
// change, nor the pointer's focus in a window below).
bool focus_went_elsewhere(const _XEvent& event);

// A top-level window dragged by its surface, on the display connection's thread. Where a window
// manager offers _NET_WM_MOVERESIZE the manager moves it (snapping, edges, its own pointer
// grab); otherwise the window follows the pointer under a pointer grab of its own. No move
// starts once the button is up, and none outlives it: the own move ends on any button release,
// on motion without the button, on a focus change and when another program takes the pointer;
// a manager's move asked for just before the release is cancelled.
class X11WindowMove {
public:
    void begin(Display* display, unsigned long native, Point screen, const Rect& start);
    // Follows an event of the program's windows; true when the move used it up.
    bool follow(Display* display, _XEvent& event);
    // The window is going: a move of it ends.
    void forget(unsigned long native);

private:
    struct OwnMove {
        unsigned long native = 0;
        Point grab;
        Rect start;
    };

    bool follow_own(Display* display, _XEvent& event);
    void follow_asked(Display* display, const _XEvent& event);
    void end_own(Display* display);

    std::optional<OwnMove> own_;
    // The window whose move the manager was asked for, until the manager takes the pointer.
    unsigned long asked_ = 0;
};

} // namespace platform
