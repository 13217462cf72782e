#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

using Display = struct _XDisplay;

// Reading and writing X11 window properties. Properties come from other programs and are read
// with bounds: a missing or malformed property reads as nothing.
namespace platform::x11 {

// The bytes of an 8-bit property of any type.
std::optional<std::string> read_bytes(Display* display, unsigned long window,
                                      unsigned long property);
// The first item of a 32-bit property (a cardinal or a window id).
std::optional<unsigned long> read_cardinal(Display* display, unsigned long window,
                                           unsigned long property);
// Every item of a 32-bit property (a list of windows, say); nothing when there is none.
std::optional<std::vector<unsigned long>> read_cardinals(Display* display, unsigned long window,
                                                         unsigned long property);
// Replaces (or appends to) an 8-bit property of the given type.
void write_bytes(Display* display, unsigned long window, unsigned long property, unsigned long type,
                 std::string_view bytes, bool append = false);
void write_cardinal(Display* display, unsigned long window, unsigned long property,
                    unsigned long value);

// Whether a window manager runs: the root's _NET_SUPPORTING_WM_CHECK window names itself. A
// manager that has ended leaves its properties on the root window behind, and its check window
// gone.
bool manager_running(Display* display);
// Whether a running window manager announces the EWMH feature (an atom name such as
// "_NET_WM_MOVERESIZE") in _NET_SUPPORTED.
bool manager_supports(Display* display, const char* feature);

} // namespace platform::x11
