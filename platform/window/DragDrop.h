#pragma once

#include "platform/gfx/Bitmap.h"
#include "platform/window/Geometry.h"

#include <functional>
#include <string>

// Drag and drop of Unicode text between the program's windows. A drag starts from a pressed
// mouse button, carries its text and a picture that follows the pointer, and ends when the
// button is released (dropped on the target under the pointer when that target accepts the
// text) or Escape is pressed (cancelled).
namespace platform {

class Window;

// What a window that takes drops is asked. Points are in the target window's coordinates.
class DropTarget {
public:
    virtual ~DropTarget() = default;
    // The drag came over the window; true when the text would be accepted here.
    virtual bool drag_enter(const std::u16string& text, Point point) = 0;
    // The drag moved over the window; true when a drop at this point would be accepted.
    virtual bool drag_over(const std::u16string& text, Point point) = 0;
    virtual void drag_leave() {}
    // The text was dropped; true when it was taken.
    virtual bool drop(const std::u16string& text, Point point) = 0;
};

// Makes the window (and those of its descendants without a target of their own) a drop target.
// The target must stay alive until it is revoked or the window is destroyed.
void register_drop_target(Window& window, DropTarget* target);
void revoke_drop_target(Window& window);

// Starts a drag from the window; `done` learns at the end whether the text was dropped. False
// when a drag is already running.
bool start_drag(Window& source, std::u16string text, Bitmap picture,
                std::function<void(bool dropped)> done = {});
bool drag_active();

} // namespace platform

namespace platform::drag {

// Fed by the input layer while a drag runs: true when the event belonged to the drag.
bool pointer_event(uint32_t message, Point screen);
// Ends a running drag without a drop.
void cancel();

} // namespace platform::drag
