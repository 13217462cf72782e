#pragma once

// Looks at and arranges the display of an end-to-end test directly (the X11 headers stay out
// of the test files: their macros clash with GoogleTest's names).
#include <string>
#include <vector>

namespace x11probe {

// Whether the X11 window is mapped; false also when it does not exist.
bool is_mapped(unsigned long window);
// Names the window active on the root window, as a window manager would.
void announce_active_window(unsigned long window);

// What a window tells the window manager, as the manager reads it.
struct ManagerHints {
    bool override_redirect = false;
    // Atom names of WM_PROTOCOLS, _NET_WM_WINDOW_TYPE and _NET_WM_STATE.
    std::vector<std::string> protocols, types, states;
    unsigned long transient_for = 0;
    // WM_NORMAL_HINTS: the position flags and the size limits (0 when not given).
    bool user_position = false, program_position = false;
    int min_width = 0, min_height = 0, max_width = 0, max_height = 0;
    // _MOTIF_WM_HINTS: -1 when the field is not given.
    long motif_functions = -1, motif_decorations = -1;
};
ManagerHints manager_hints(unsigned long window);

// Sends the window a WM_PROTOCOLS message as its manager does ("WM_DELETE_WINDOW" or
// "_NET_WM_PING" with the timestamp), or asks the manager to close it (_NET_CLOSE_WINDOW).
void send_protocol(unsigned long window, const char* protocol, long timestamp = 0);
void request_close(unsigned long window);
// The windows anywhere in the tree that name the owner in WM_TRANSIENT_FOR.
std::vector<unsigned long> transients_of(unsigned long owner);
// Gives the window the keyboard focus, as a window manager would.
void give_focus(unsigned long window);
// The window that has the keyboard focus (0 for none).
unsigned long focused_window();
// Starts listening for the pings answered to the root window; then whether the answer to the
// ping of the window with the timestamp came within five seconds.
void listen_for_pings();
bool ping_answered(unsigned long window, long timestamp);

} // namespace x11probe
