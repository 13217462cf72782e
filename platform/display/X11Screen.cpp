/*
 * Two helpers reach the X11 desktop backend by casting the installed backend and do their X calls
 * inside lambdas on its connection. screen_size uses call, which hands back the lambda's result.
 * set_window_opacity uses run, whose lambda returns nothing.
 */
#include "platform/display/X11Screen.h"

#include "platform/desktop/Desktop.h"
#include "platform/desktop/X11Desktop.h"
#include "platform/window/Window.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace platform {
namespace {

desktop::X11Desktop* x11_desktop() {
    // Null when the installed backend is not the X11 one.
    return dynamic_cast<desktop::X11Desktop*>(&desktop::backend());
}

} // namespace

std::optional<Size> screen_size() {
    desktop::X11Desktop* x11 = x11_desktop();
    if (x11 == nullptr) {
        return std::nullopt;
    }
    return x11->connection().call([](Display* display) {
        const int screen = DefaultScreen(display);
        return Size{DisplayWidth(display, screen), DisplayHeight(display, screen)};
    });
}

void set_window_opacity(Window& top_level, uint8_t alpha) {
    desktop::X11Desktop* x11 = x11_desktop();
    // The short-circuit keeps a null backend from being used; native is also 0 when the window has
    // no X11 window.
    const unsigned long native = x11 ? x11->native_window(top_level.handle()) : 0;
    if (native == 0) {
        return;
    }
    x11->connection().run([native, alpha](Display* display) {
        const Atom opacity = XInternAtom(display, "_NET_WM_WINDOW_OPACITY", False);
        // The property spans 0 … 0xFFFFFFFF; 0x01010101 × alpha maps 255 to fully opaque.
        const unsigned long value = 0x01010101UL * alpha;
        XChangeProperty(display, native, opacity, XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&value), 1);
        // Flushes so the property change goes out without waiting for other requests.
        XFlush(display);
    });
}

} // namespace platform
