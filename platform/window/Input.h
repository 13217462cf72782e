#pragma once

#include "platform/window/Geometry.h"
#include "platform/window/Message.h"

// Mouse and keyboard input of the calling thread's windows. The display feeds events in screen
// coordinates; the layer finds the window under the pointer (regions, hidden and disabled
// windows considered), keeps the capture, the hovered window, the focus and the active
// top-level window, and posts the messages to the windows in the order the events came.
namespace platform {
class Window;
}

namespace platform::input {

// The window under a point of the screen: the topmost shown top-level window holding it and,
// inside it, the topmost shown child. A disabled child takes the point for its parent, and a
// disabled top-level window for nobody (nullptr).
Window* window_at(Point screen);
// The same inside one window, whose own coordinates the point is in.
Window* hit_test(Window& window, Point point);

// Mouse capture: every mouse message goes to the capturing window, wherever the pointer is.
void set_capture(Window* window);
void release_capture();
Window* capture();

// The keyboard focus: key and character messages go to it (or, without one, to the active
// window). The windows losing and gaining it are told with the kill-focus and set-focus
// messages.
void set_focus(Window* window);
Window* focus();

// The active top-level window, which is also put above the others.
void activate(Window& top_level);
Window* active_window();
// Puts a top-level window above the others without activating it (it was just shown).
void raise(Window& top_level);

// A mouse event: move, button down or up (left, right or middle), or a wheel turn by delta
// (120 for each notch away from the user). `keys` are the mouse-key flags. A second left
// press soon and near the first becomes a double click. `top_level` names the window the
// display saw the event in, when it knows.
void mouse_event(uint32_t message, Point screen, WParam keys, int wheel_delta = 0,
                 Window* top_level = nullptr);
// The pointer left the display's windows.
void pointer_left();
// A key went down or up (virtual-key code), or a character was typed.
void key_event(uint32_t message, uint32_t virtual_key);
void character_event(char16_t character);
// Whether shift or control is held, as the key events told.
bool shift_held();
bool control_held();
// Where the pointer was last seen, in screen coordinates.
Point pointer();

// Starts moving the window's top-level window with the pointer (a press on its surface).
void begin_caption_drag(Window& window, Point screen);

// The window (and its descendants) stops taking input: it is being hidden, disabled or
// destroyed. Capture, hover and focus on it end.
void window_going(Window& window);

// How close in time and place two presses must be to make a double click.
inline constexpr uint32_t kDoubleClickMs = 500;
inline constexpr int kDoubleClickDistance = 4;

} // namespace platform::input
