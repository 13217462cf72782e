#pragma once

#include "platform/gfx/Bitmap.h"
#include "platform/window/Geometry.h"

#include <optional>

namespace platform {

class Window;

// What the window layer asks of the display that shows its top-level windows (headless in
// tests, X11 in real use). It is installed once per process; without one, windows still paint
// into their frames and take injected input, but nothing is shown.
class DisplaySink {
public:
    virtual ~DisplaySink() = default;
    // The top-level window's frame changed inside `changed` (frame coordinates).
    virtual void present(Window& top_level, const Bitmap& frame, const Rect& changed) = 0;
    // The user pressed the mouse on a window's surface to move it: the top-level window follows
    // the pointer until the button is released. `screen` is where the button went down.
    virtual void begin_move(Window& top_level, Point screen) = 0;
    // A window of the top-level captured the mouse (true) or released it (false).
    virtual void capture_changed(Window& top_level, bool captured) = 0;
    // The picture that follows the pointer during a drag; an empty bitmap hides it.
    virtual void show_drag_picture(const Bitmap& picture, Point screen) = 0;
    // The program's icon for a top-level window, shown by the desktop in its task bar and
    // switcher, also while the window is minimised. Displays without such a place ignore it.
    virtual void set_icon(Window& /*top_level*/, const Bitmap& /*icon*/) {}
    // Asks the desktop to minimise the top-level window to its task bar entry. Displays without
    // a desktop ignore it.
    virtual void minimize(Window& /*top_level*/) {}
    // The part of the screen that windows are centred in; nothing when the display has no
    // screen of its own.
    virtual std::optional<Rect> work_area() { return std::nullopt; }
    // Where the pointer is on the screen, wherever it is (also over other programs' windows);
    // nothing when the display cannot tell.
    virtual std::optional<Point> pointer_position() { return std::nullopt; }
};

// The installed display; nullptr when none.
DisplaySink* display_sink();
void set_display_sink(DisplaySink* sink);

// Gives a top-level window its icon on the installed display (nothing without one).
void set_window_icon(Window& top_level, const Bitmap& icon);
// Minimises a top-level window on the installed display (nothing without one).
void minimize_window(Window& top_level);
// The installed display's work area, or kDefaultWorkArea without one.
Rect screen_work_area();
inline constexpr Rect kDefaultWorkArea{0, 0, 1920, 1080};
// The pointer's place on the screen from the installed display, else where the program's own
// windows last saw it.
Point screen_pointer();

} // namespace platform
