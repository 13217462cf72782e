#pragma once

#include "platform/window/Message.h"

#include <string_view>

namespace platform::desktop {

// Where the windows of other programs live: in this process (tests) or on an X11 display.
class DesktopBackend {
public:
    virtual ~DesktopBackend() = default;
    // The top-level window with this title (ASCII case ignored), hidden ones included; the
    // newest when several match. A null handle when none.
    virtual WindowHandle find_window(std::u16string_view title) = 0;
    // A window with this title below the given one, nearest level first.
    virtual WindowHandle find_child(WindowHandle parent, std::u16string_view title) = 0;
    // Posts to a window of this or another program; false when it cannot be reached.
    virtual bool post(WindowHandle window, uint32_t message, WParam wparam, LParam lparam) = 0;
    // Posts to every top-level window, the sender's own included.
    virtual void broadcast(uint32_t message, WParam wparam, LParam lparam) = 0;
    // Brings a top-level window of this or another program to the front and out of its
    // minimised state, as a request of the user (a program started again raises its first
    // instance). False when the window cannot be reached.
    virtual bool activate(WindowHandle window) = 0;
    // The number of a message registered by name, in 0xC000..0xFFFF, the same in every program
    // that registers the name; 0 when the name is unusable or the range is full.
    virtual uint32_t register_message(std::u16string_view name) = 0;
};

} // namespace platform::desktop
