#include "platform/system/X11Session.h"

#include "platform/base/Log.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <mutex>
#include <string>

namespace platform::x11 {
namespace {

std::mutex g_mutex;
Display* g_display = nullptr;
bool g_tried = false;

int log_error(Display*, XErrorEvent* error) {
    log::debug("x11: request failed with error " + std::to_string(error->error_code));
    return 0;
}

} // namespace

void install_quiet_error_handler() {
    XSetErrorHandler(log_error);
}

bool with_display(const std::function<void(Display*)>& work) {
    std::lock_guard lock(g_mutex);
    if (!g_tried) {
        g_tried = true;
        g_display = XOpenDisplay(nullptr);
        if (g_display) {
            install_quiet_error_handler();
            fcntl(ConnectionNumber(g_display), F_SETFD, FD_CLOEXEC);
        } else {
            log::warning("shell: no X11 display");
        }
    }
    if (!g_display) {
        return false;
    }
    work(g_display);
    return true;
}

} // namespace platform::x11
