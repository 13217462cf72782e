/*
 * Acts as a system tray on screen 0 for the tray program's tests, and saves screenshots. FakeTray
 * opens its own connection, apart from probe_display, and reads the dock requests sent to its
 * window as events on it. start must succeed before wait_for_dock, which embeds the icon;
 * xembed_flags then reads that icon's XEmbed info.
 */
#include "TrayProbe.h"

#include "ProbeDisplay.h"
#include "platform/base/Path.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/PictureLoading.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <chrono>
#include <cstring>
#include <thread>

namespace trayprobe {

FakeTray::FakeTray(int x, int y) : x_(x), y_(y) {
    display_ = XOpenDisplay(nullptr);
}

FakeTray::~FakeTray() {
    if (display_) {
        XCloseDisplay(display_);
    }
}

bool FakeTray::start() {
    if (!display_) {
        return false;
    }
    const ::Window root = DefaultRootWindow(display_);
    // The 0x202020 background is what a test sees at an icon's corner pixel, since the icon is
    // painted over this window.
    window_ = XCreateSimpleWindow(display_, root, x_, y_, 24, 24, 0, 0, 0x202020);
    XMapWindow(display_, window_);
    const Atom selection = XInternAtom(display_, "_NET_SYSTEM_TRAY_S0", False);
    // Owning _NET_SYSTEM_TRAY_S0 makes this window the tray of screen 0 for any client that looks
    // the selection up.
    XSetSelectionOwner(display_, selection, window_, CurrentTime);
    XEvent announce{};
    announce.xclient.type = ClientMessage;
    announce.xclient.window = root;
    announce.xclient.message_type = XInternAtom(display_, "MANAGER", False);
    announce.xclient.format = 32;
    announce.xclient.data.l[0] = CurrentTime;
    announce.xclient.data.l[1] = static_cast<long>(selection);
    announce.xclient.data.l[2] = static_cast<long>(window_);
    // The MANAGER message on the root tells programs already running that a tray appeared, so one
    // started earlier can still dock.
    XSendEvent(display_, root, False, StructureNotifyMask, &announce);
    // XSync waits until the server has handled the requests above, so the owner check reads their
    // result.
    XSync(display_, False);
    return XGetSelectionOwner(display_, selection) == window_;
}

std::optional<unsigned long> FakeTray::wait_for_dock(int timeout_ms) {
    const Atom opcode = XInternAtom(display_, "_NET_SYSTEM_TRAY_OPCODE", False);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (std::chrono::steady_clock::now() < deadline) {
        while (XPending(display_)) {
            XEvent event{};
            XNextEvent(display_, &event);
            if (event.type == ClientMessage && event.xclient.message_type == opcode &&
                event.xclient.data.l[1] == 0) {
                const auto icon = static_cast<::Window>(event.xclient.data.l[2]);
                XReparentWindow(display_, icon, window_, 0, 0);
                XResizeWindow(display_, icon, 24, 24);
                XMapWindow(display_, icon);
                XSync(display_, False);
                return icon;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::nullopt;
}

std::optional<long> FakeTray::xembed_flags(unsigned long window) {
    const Atom info = XInternAtom(display_, "_XEMBED_INFO", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::optional<long> flags;
    if (XGetWindowProperty(display_, window, info, 0, 2, False, info, &type, &format, &count,
                           &after, &data) == Success &&
        data && count == 2) {
        // The property holds a version, then the flags; Xlib hands format-32 data back as longs,
        // so index 1 is the flags.
        flags = reinterpret_cast<long*>(data)[1];
    }
    if (data) {
        XFree(data);
    }
    return flags;
}

bool save_screen(const std::string& path) {
    Display* display = x11probe::probe_display();
    if (!display) {
        return false;
    }
    const int screen = DefaultScreen(display);
    const int width = DisplayWidth(display, screen);
    const int height = DisplayHeight(display, screen);
    XImage* image =
        XGetImage(display, DefaultRootWindow(display), 0, 0, static_cast<unsigned>(width),
                  static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!image) {
        return false;
    }
    platform::Bitmap shot(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            shot.set_pixel(x, y, 0xFF000000u | (XGetPixel(image, x, y) & 0xFFFFFF));
        }
    }
    XDestroyImage(image);
    return platform::save_png(shot, platform::path::from_native(path));
}

} // namespace trayprobe
