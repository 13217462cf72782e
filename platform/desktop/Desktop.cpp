/*
 * Holds one process-wide DesktopBackend behind a mutex and forwards each window operation to it.
 * Until use_x11 or set_backend installs another, the first call to backend() creates an
 * InProcessDesktop.
 */
#include "platform/desktop/Desktop.h"

#include "platform/base/Log.h"
#include "platform/desktop/InProcessDesktop.h"
#include "platform/desktop/X11Desktop.h"

#include <mutex>

namespace platform::desktop {
namespace {

std::mutex g_mutex;
std::unique_ptr<DesktopBackend> g_backend;

} // namespace

DesktopBackend& backend() {
    std::lock_guard lock(g_mutex);
    if (!g_backend) {
        g_backend = std::make_unique<InProcessDesktop>();
    }
    return *g_backend;
}

void set_backend(std::unique_ptr<DesktopBackend> backend) {
    // old is declared before the lock, so the replaced backend is destroyed only after the mutex
    // is released.
    std::unique_ptr<DesktopBackend> old;
    std::lock_guard lock(g_mutex);
    old = std::move(g_backend);
    g_backend = std::move(backend);
}

bool use_x11() {
    // When no X11 backend can be opened, the current backend stays in place and only a warning is
    // logged.
    auto x11 = X11Desktop::open();
    if (!x11) {
        log::warning("desktop: no X11 display, windows stay within this process");
        return false;
    }
    set_backend(std::move(x11));
    return true;
}

WindowHandle find_window(std::u16string_view title) {
    return backend().find_window(title);
}

WindowHandle find_child(WindowHandle parent, std::u16string_view title) {
    return backend().find_child(parent, title);
}

bool post_to(std::u16string_view title, uint32_t message, WParam wparam, LParam lparam) {
    const WindowHandle window = find_window(title);
    // An unknown title gives a handle that tests false, and the call returns false without
    // posting.
    return window && post(window, message, wparam, lparam);
}

bool post(WindowHandle window, uint32_t message, WParam wparam, LParam lparam) {
    return backend().post(window, message, wparam, lparam);
}

void broadcast(uint32_t message, WParam wparam, LParam lparam) {
    backend().broadcast(message, wparam, lparam);
}

bool activate(WindowHandle window) {
    return backend().activate(window);
}

uint32_t register_message(std::u16string_view name) {
    return backend().register_message(name);
}

} // namespace platform::desktop
