/*
 * Watches _NET_ACTIVE_WINDOW on the root window over a display connection of its own. start opens
 * the display, checks that the property is announced and selects property-change events on the
 * root before building the watch. The constructor then starts a thread running run, which polls
 * the X connection and a stop pipe and calls take_events to drain what has queued. The destructor
 * writes one byte to the pipe to end that loop, joins the thread, then closes the pipe and any
 * display still open.
 */
#include "platform/system/ForegroundWatch.h"

#include "platform/system/X11Properties.h"
#include "platform/system/X11Session.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace platform::foreground {
namespace {

// True when a window manager announces the active window on this display.
bool announces_active_window(Display* display, Atom active) {
    const ::Window root = DefaultRootWindow(display);
    // A root that already carries the property is enough; otherwise the atom must appear in the
    // root's _NET_SUPPORTED list.
    if (x11::read_cardinal(display, root, active)) {
        return true;
    }
    const Atom supported = XInternAtom(display, "_NET_SUPPORTED", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    bool listed = false;
    // Xlib returns format-32 items as an array of long, which is why the data is read as Atom; at
    // most 4096 items are fetched.
    if (XGetWindowProperty(display, root, supported, 0, 4096, False, XA_ATOM, &type, &format,
                           &count, &after, &data) == Success &&
        data && format == 32) {
        const auto* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < count && !listed; ++i) {
            listed = atoms[i] == active;
        }
    }
    if (data) {
        XFree(data);
    }
    return listed;
}

} // namespace

std::unique_ptr<ForegroundWatch> ForegroundWatch::start(std::function<void()> changed) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        return nullptr;
    }
    const Atom active = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
    if (!announces_active_window(display, active)) {
        XCloseDisplay(display);
        return nullptr;
    }
    // The flush sends the selection to the server now, not when the thread first reads the
    // connection.
    XSelectInput(display, DefaultRootWindow(display), PropertyChangeMask);
    XFlush(display);
    return std::unique_ptr<ForegroundWatch>(
        new ForegroundWatch(display, active, std::move(changed)));
}

ForegroundWatch::ForegroundWatch(Display* display, unsigned long active_atom,
                                 std::function<void()> changed)
    : display_(display), active_atom_(active_atom), changed_(std::move(changed)) {
    x11::survive_connection_loss(display_, &lost_);
    // Without the stop pipe no thread starts, so the destructor skips the join and the watch stays
    // silent.
    if (::pipe2(stop_fds_, O_CLOEXEC) == 0) {
        thread_ = std::thread([this] { run(); });
    }
}

ForegroundWatch::~ForegroundWatch() {
    if (thread_.joinable()) {
        // One byte on the pipe makes poll in run return with watched[1] set, which ends the loop
        // so join can finish.
        const char stop = 0;
        (void)!::write(stop_fds_[1], &stop, 1);
        thread_.join();
    }
    for (const int fd : stop_fds_) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
    if (display_) {
        XCloseDisplay(display_);
    }
}

// Sleeps until the display has news or the watch is told to stop: no wake-up while the
// foreground stays as it is.
void ForegroundWatch::run() {
    // poll waits with no timeout, so the thread sleeps until display traffic, a hang-up or error
    // on it, or the stop pipe wakes it.
    pollfd watched[2] = {{ConnectionNumber(display_), POLLIN, 0}, {stop_fds_[0], POLLIN, 0}};
    for (;;) {
        take_events();
        if (lost_) {
            // Xlib leaves a broken connection locked for the thread that found it broken.
            XCloseDisplay(display_);
            // Clearing display_ keeps the destructor from closing the connection a second time.
            display_ = nullptr;
            return;
        }
        // EINTR just goes round again; any other poll failure ends the thread.
        if (::poll(watched, 2, -1) < 0 && errno != EINTR) {
            return;
        }
        if (watched[1].revents != 0 || (watched[0].revents & (POLLHUP | POLLERR)) != 0) {
            return;
        }
    }
}

// Handles what has arrived: one call of changed for any number of active-window changes.
void ForegroundWatch::take_events() {
    bool changed = false;
    // lost_ is checked on every round, so the loop stops as soon as the connection is marked
    // broken.
    while (!lost_ && XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        // PropertyChangeMask reports every root property, so only the active-window atom counts.
        changed = changed || (event.type == PropertyNotify && event.xproperty.atom == active_atom_);
    }
    if (changed) {
        changed_();
    }
}

} // namespace platform::foreground
