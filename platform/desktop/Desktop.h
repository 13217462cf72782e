#pragma once

#include "platform/desktop/DesktopBackend.h"

#include <memory>

// What crosses programs: finding windows by title, posts, broadcasts and registered messages.
// System code calls these and cannot tell whether the window found lives in this process or in
// another program; the backend installed decides.
namespace platform::desktop {

WindowHandle find_window(std::u16string_view title);
WindowHandle find_child(WindowHandle parent, std::u16string_view title);
// Finds the window by title and posts to it; false when there is no such window.
bool post_to(std::u16string_view title, uint32_t message, WParam wparam = 0, LParam lparam = 0);
bool post(WindowHandle window, uint32_t message, WParam wparam = 0, LParam lparam = 0);
void broadcast(uint32_t message, WParam wparam = 0, LParam lparam = 0);
// Brings a top-level window to the front, out of its minimised state; false when unreachable.
bool activate(WindowHandle window);
uint32_t register_message(std::u16string_view name);

// The installed backend; the in-process one until another is installed.
DesktopBackend& backend();
// Installs a backend for the process (nullptr restores the in-process one).
void set_backend(std::unique_ptr<DesktopBackend> backend);
// Connects to the X11 display named by $DISPLAY and installs its backend. False, keeping the
// current backend, when there is no display. Programs call it before they make windows: only
// top-level windows made afterwards become visible to other programs.
bool use_x11();

} // namespace platform::desktop
