#pragma once

#include <string>
#include <vector>

// Looks at and arranges the display of an end-to-end test directly (the X11 headers stay out
// of the test files: their macros clash with GoogleTest's names).
#include <string>
#include <vector>

namespace x11probe {

// Whether the X11 window is mapped; false also when it does not exist.
bool is_mapped(unsigned long window);
// Names the window active on the root window, as a window manager would.
void announce_active_window(unsigned long window);
// The window of the suite whose title (the name its programs find it by, kept in the
// _HALVRA_TITLE property) is exactly title, anywhere in the window tree; 0 when none.
unsigned long find_titled(const std::string& title);
// The name a person sees for the window (_NET_WM_NAME), and the class part of its WM_CLASS.
std::string caption(unsigned long window);
std::string class_name(unsigned long window);
// The window the window manager says is active; 0 when it names none.
unsigned long active_window();
// Whether the window manager keeps the window minimised (its WM_STATE is iconic).
bool is_minimised(unsigned long window);
// The first number of a 32-bit property of the window, 0 when it has none.
unsigned long cardinal(unsigned long window, const char* name);
// Maps a plain window of the probe's own at the place given, as another program would; the
// window stays until the test program ends.
unsigned long map_other_window(int x, int y, int width, int height);
// Whether window a is stacked above window b (compared through their frames, when a window
// manager framed them).
bool is_above(unsigned long a, unsigned long b);
// Puts the window into frames of the probe's own, depth levels below the root, as a reparenting
// window manager does.
void nest(unsigned long window, int depth);
// Acts as a window manager that lists clients as its clients, after a window that is gone (a
// stale entry): its check window names itself and the root names that window. Answers the
// check window; destroying it ends the pretence and leaves the root's properties stale.
unsigned long pretend_manager(const std::vector<unsigned long>& clients);
void destroy_window(unsigned long window);
// The X server's time now.
unsigned long server_time();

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
// ping of the window with the timestamp has come by now.
void listen_for_pings();
bool ping_answered(unsigned long window, long timestamp);

} // namespace x11probe
