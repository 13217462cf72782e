#include "platform/inputhook/XInputListener.h"

#include "platform/base/Log.h"
#include "platform/inputhook/X11KeyboardLayout.h"
#include "platform/system/X11Session.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace platform {

XInputListener::~XInputListener() {
    stop();
}

bool XInputListener::start() {
    if (running()) {
        return true;
    }
    display_ = XOpenDisplay(nullptr);
    if (!display_) {
        log::warning("input hook: no X11 display");
        return false;
    }
    fcntl(ConnectionNumber(display_), F_SETFD, FD_CLOEXEC);
    x11::survive_connection_loss(display_, &lost_);
    if (!select_events()) {
        XCloseDisplay(display_);
        display_ = nullptr;
        return false;
    }
    wake_fd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    reload_layout();
    thread_ = std::thread([this] { run(); });
    return true;
}

void XInputListener::stop() {
    if (!running()) {
        return;
    }
    const uint64_t one = 1;
    [[maybe_unused]] const auto written = write(wake_fd_, &one, sizeof one);
    thread_.join();
    close(wake_fd_);
    wake_fd_ = -1;
    if (display_) {
        XCloseDisplay(display_);
        display_ = nullptr;
    }
}

bool XInputListener::select_events() {
    int event = 0;
    int error = 0;
    int major = 2;
    int minor = 2;
    if (!XQueryExtension(display_, "XInputExtension", &xinput_opcode_, &event, &error) ||
        XIQueryVersion(display_, &major, &minor) != Success) {
        log::warning("input hook: the display has no XInput 2");
        return false;
    }
    unsigned char mask_bits[XIMaskLen(XI_LASTEVENT)] = {};
    XIEventMask mask{XIAllMasterDevices, sizeof mask_bits, mask_bits};
    for (const int type :
         {XI_RawKeyPress, XI_RawKeyRelease, XI_RawButtonPress, XI_RawButtonRelease}) {
        XISetMask(mask_bits, type);
    }
    XISelectEvents(display_, DefaultRootWindow(display_), &mask, 1);
    select_layout_changes();
    // The selection is in force once start() returns: events from then on are seen.
    XSync(display_, False);
    return true;
}

// A new keyboard, a new key map or another layout group makes the listener read the map again.
void XInputListener::select_layout_changes() {
    int xkb_major = XkbMajorVersion;
    int xkb_minor = XkbMinorVersion;
    if (!XkbQueryExtension(display_, nullptr, &xkb_event_base_, nullptr, &xkb_major, &xkb_minor)) {
        return;
    }
    XkbSelectEvents(display_, XkbUseCoreKbd, XkbNewKeyboardNotifyMask | XkbMapNotifyMask,
                    XkbNewKeyboardNotifyMask | XkbMapNotifyMask);
    XkbSelectEventDetails(display_, XkbUseCoreKbd, XkbStateNotify, XkbGroupStateMask,
                          XkbGroupStateMask);
}

void XInputListener::run() {
    pollfd fds[2] = {{ConnectionNumber(display_), POLLIN, 0}, {wake_fd_, POLLIN, 0}};
    while (true) {
        while (!lost_ && XPending(display_) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
            handle(event);
        }
        if (lost_) {
            // Xlib leaves a broken connection locked for the thread that found it broken.
            XCloseDisplay(display_);
            display_ = nullptr;
            return;
        }
        if (poll(fds, 2, -1) < 0 || (fds[1].revents & POLLIN) || (fds[0].revents & POLLHUP)) {
            return;
        }
    }
}

void XInputListener::handle(XEvent& event) {
    if (event.type == GenericEvent && event.xcookie.extension == xinput_opcode_) {
        if (XGetEventData(display_, &event.xcookie)) {
            const auto* raw = static_cast<const XIRawEvent*>(event.xcookie.data);
            handle_raw(event.xcookie.evtype, static_cast<uint32_t>(raw->detail));
            XFreeEventData(display_, &event.xcookie);
        }
        return;
    }
    if (xkb_event_base_ != 0 && event.type == xkb_event_base_) {
        reload_layout();
    }
}

void XInputListener::handle_raw(int type, uint32_t detail) {
    switch (type) {
    case XI_RawKeyPress:
    case XI_RawKeyRelease:
        if (const auto key = hook_key_of(map_, detail, type == XI_RawKeyRelease)) {
            events_.key(*key);
        }
        break;
    case XI_RawButtonPress:
    case XI_RawButtonRelease:
        events_.button(hook_button_message(detail, type == XI_RawButtonRelease));
        break;
    default:
        break;
    }
}

void XInputListener::reload_layout() {
    const std::vector<LayoutKey> keys = read_layout_keys(display_);
    map_ = keys.empty() ? KeyboardMap::us() : KeyboardMap::with_layout(keys);
}

} // namespace platform
