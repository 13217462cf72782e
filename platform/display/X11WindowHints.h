#pragma once

#include "platform/window/Geometry.h"
#include "platform/window/Window.h"

using Display = struct _XDisplay;
union _XEvent;

// What the window manager is told of the program's top-level windows, after ICCCM and the
// EWMH: the protocols each window takes part in, the window it belongs to, its type and states,
// its fixed size and its place, and the requests a program sends the manager.
namespace platform::x11hints {

// What a top-level window is to the manager.
struct WindowHints {
    Window::Kind kind = Window::Kind::normal;
    // The owner's X11 window, 0 for none.
    unsigned long owner = 0;
    bool modal = false;
    // Where the window is to appear, in root coordinates, and its fixed size.
    Rect rect;
    // The server time of the user's last press or key in the program (0 before any): a window
    // shown in answer to it is given the focus by managers that keep other windows from
    // stealing it (_NET_WM_USER_TIME).
    unsigned long user_time = 0;
};

// Whether the manager handles windows of this kind (a pop-up bypasses it).
bool managed(Window::Kind kind);

// Writes everything the manager reads when the window is mapped: override-redirect for a
// pop-up; for the others WM_PROTOCOLS (WM_DELETE_WINDOW, _NET_WM_PING), WM_HINTS, the fixed
// size and the asked-for position in WM_NORMAL_HINTS, motif hints without decorations,
// maximise or resize, the window type, WM_TRANSIENT_FOR, the states of an owned window and the
// user's time.
void write_hints(Display* display, unsigned long native, const WindowHints& hints);
// Tells the manager the window's new fixed size and place; written before the window asks for
// them, or the manager would hold it to the old size.
void write_size_hints(Display* display, unsigned long native, const Rect& rect);

// Asks for the window to be raised and given the focus: through the manager where one runs
// (as a pager would, so that focus-stealing prevention lets it through), else directly.
void activate(Display* display, unsigned long native);

// The manager's requests in a WM_PROTOCOLS client message.
enum class Protocol { none, delete_window, ping };
Protocol protocol_of(Display* display, const _XEvent& event);
// Answers a _NET_WM_PING: the message goes back to the root window.
void answer_ping(Display* display, const _XEvent& event);

// The manager's moves started and cancelled for a window dragged by its surface.
void request_move(Display* display, unsigned long native, Point screen);
void cancel_move(Display* display, unsigned long native);

} // namespace platform::x11hints
