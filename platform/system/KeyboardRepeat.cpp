/*
 * Reads and sets the XKB auto-repeat delay of the core keyboard through the session display.
 * Setting reads the current rate first, so the repeat interval is passed back unchanged.
 */
#include "platform/system/KeyboardRepeat.h"

#include "platform/system/X11Session.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <algorithm>

namespace platform::keyboard {

uint32_t delay_for_level(int level) {
    // Level 2 gives 250 × 3 = 750 ms; -1 clamps to level 0 (250 ms) and 9 to level 3 (1000 ms).
    return 250u * static_cast<uint32_t>(std::clamp(level, 0, 3) + 1);
}

bool set_repeat_delay_level(int level) {
    bool done = false;
    x11::with_display([&](Display* display) {
        unsigned int delay = 0, interval = 0;
        if (!XkbGetAutoRepeatRate(display, XkbUseCoreKbd, &delay, &interval)) {
            return;
        }
        done = XkbSetAutoRepeatRate(display, XkbUseCoreKbd, delay_for_level(level), interval);
        // XSync waits until the server has handled the request before the display is given back.
        XSync(display, False);
    });
    return done;
}

std::optional<uint32_t> repeat_delay_ms() {
    std::optional<uint32_t> result;
    x11::with_display([&](Display* display) {
        unsigned int delay = 0, interval = 0;
        if (XkbGetAutoRepeatRate(display, XkbUseCoreKbd, &delay, &interval)) {
            result = delay;
        }
    });
    return result;
}

} // namespace platform::keyboard
