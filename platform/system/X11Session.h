#pragma once

#include <atomic>
#include <functional>

using Display = struct _XDisplay;

// The shell services' own connection to the display named by $DISPLAY, opened on first use and
// shared by the process. Calls are serialised, so any thread may use it.
namespace platform::x11 {

// Makes X11 errors on requests a warning in the log instead of the end of the process: a
// window of another program may vanish between a query and the next request. Process-wide.
void install_quiet_error_handler();

// Keeps a broken connection to the display (log-out, a server that ended, xkill) from ending the
// process on the thread that noticed it: Xlib's exit becomes a return, after which the display
// takes requests and answers nothing. The watch hears of it (ShutdownWatch::display_lost) and
// *lost, when given, becomes true. Every connection the process opens goes through this.
// A thread that reads events must then stop waiting on the connection: XNextEvent on a broken
// one never returns an event.
void survive_connection_loss(Display* display, std::atomic<bool>* lost = nullptr);

// Runs work with the display; false (work not run) when there is no display.
bool with_display(const std::function<void(Display*)>& work);

} // namespace platform::x11
