#include "platform/system/X11Session.h"

#include "platform/base/Log.h"
#include "platform/system/ShutdownWatch.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <mutex>
#include <string>

namespace platform::x11 {
namespace {

std::mutex g_mutex;
Display* g_display = nullptr;
bool g_tried = false;
// Xlib leaves a broken connection locked for the thread that found it broken: no other thread
// may touch it from then on.
std::atomic<bool> g_lost = false;

int log_error(Display*, XErrorEvent* error) {
    log::debug("x11: request failed with error " + std::to_string(error->error_code));
    return 0;
}

// Called first on a broken connection, for every connection of the process; instead of Xlib's
// own text on stderr, one line in the log.
int log_io_error(Display*) {
    log::info("x11: the connection to the display is gone");
    return 0;
}

// Called next, for the connection that broke; returning keeps the process.
void on_connection_lost(Display*, void* lost) {
    if (lost) {
        static_cast<std::atomic<bool>*>(lost)->store(true);
    }
    ShutdownWatch::display_lost();
}

} // namespace

void install_quiet_error_handler() {
    XSetErrorHandler(log_error);
}

void survive_connection_loss(Display* display, std::atomic<bool>* lost) {
    XSetIOErrorHandler(log_io_error);
    XSetIOErrorExitHandler(display, on_connection_lost, lost);
}

bool with_display(const std::function<void(Display*)>& work) {
    std::lock_guard lock(g_mutex);
    if (!g_tried) {
        g_tried = true;
        g_display = XOpenDisplay(nullptr);
        if (g_display) {
            install_quiet_error_handler();
            survive_connection_loss(g_display, &g_lost);
            fcntl(ConnectionNumber(g_display), F_SETFD, FD_CLOEXEC);
        } else {
            log::warning("shell: no X11 display");
        }
    }
    if (!g_display || g_lost) {
        return false;
    }
    work(g_display);
    return true;
}

} // namespace platform::x11
