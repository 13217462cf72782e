/*
 * Puts a small X11 window into the desktop's system tray and keeps it there. The window is created
 * and docked through the shared display connection, and from then on everything happens in
 * on_event, which the connection calls for each event. When a tray announces itself, the icon
 * docks again. When the tray goes, the icon hides. Expose events repaint it, and button presses
 * are posted to the owner window. set_picture hands its bitmap across under mutex_, because paint
 * reads it on the connection's side.
 */
#include "platform/display/X11TrayIcon.h"

#include "platform/desktop/Desktop.h"
#include "platform/gfx/Canvas.h"
#include "platform/window/Dispatch.h"
#include "platform/window/Params.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <string>

namespace platform {
namespace {

// SYSTEM_TRAY_REQUEST_DOCK, the opcode of the dock request; the version and flag below fill the
// two longs of _XEMBED_INFO, the flag asking the embedder to map the icon.
constexpr long kRequestDock = 0;
constexpr long kXembedVersion = 0;
constexpr long kXembedMapped = 1;
// Trays give their icons their own size; this is the usual one.
constexpr unsigned kInitialSize = 24;

// Adds masks to what this client already selects on a window it shares with other code.
void add_event_mask(Display* display, ::Window window, long mask) {
    // The current mask is read back and ORed with the new one so that masks selected by other code
    // on the same window are kept.
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, window, &attributes);
    XSelectInput(display, window, attributes.your_event_mask | mask);
}

} // namespace

std::unique_ptr<X11TrayIcon> X11TrayIcon::create(WindowHandle owner, uint32_t click_message) {
    // Only an X11 desktop backend has the connection this icon needs; any other backend gives
    // nullptr.
    auto* x11 = dynamic_cast<desktop::X11Desktop*>(&desktop::backend());
    if (x11 == nullptr) {
        return nullptr;
    }
    return std::unique_ptr<X11TrayIcon>(new X11TrayIcon(*x11, owner, click_message));
}

X11TrayIcon::X11TrayIcon(desktop::X11Desktop& desktop, WindowHandle owner, uint32_t click_message)
    : connection_(desktop.connection()), owner_(owner), click_message_(click_message) {
    // The window and atoms are set up and the first dock request is sent before the event handler
    // is registered.
    connection_.call([this](Display* display) {
        make_window(display);
        dock(display);
        return 0;
    });
    handler_id_ = connection_.add_event_handler(
        [this](Display* display, XEvent& event) { on_event(display, event); });
}

X11TrayIcon::~X11TrayIcon() {
    // The handler is removed before the window is destroyed, so no later event is routed to this
    // object.
    connection_.remove_event_handler(handler_id_);
    connection_.call([this](Display* display) {
        surface_.release(display);
        XDestroyWindow(display, icon_);
        XFlush(display);
        return 0;
    });
}

void X11TrayIcon::make_window(Display* display) {
    const int screen = DefaultScreen(display);
    root_ = RootWindow(display, screen);
    // The tray selection is per screen: on screen 0 the name is _NET_SYSTEM_TRAY_S0.
    const std::string selection = "_NET_SYSTEM_TRAY_S" + std::to_string(screen);
    // The order must match the Atoms fields: selection, opcode, manager, xembed_info.
    atoms_ = {XInternAtom(display, selection.c_str(), False),
              XInternAtom(display, "_NET_SYSTEM_TRAY_OPCODE", False),
              XInternAtom(display, "MANAGER", False), XInternAtom(display, "_XEMBED_INFO", False)};
    icon_ = XCreateSimpleWindow(display, root_, 0, 0, kInitialSize, kInitialSize, 0, 0, 0);
    // The tray's own background shows through, so the picture's transparent parts blend with it.
    XSetWindowBackgroundPixmap(display, icon_, ParentRelative);
    // Expose drives painting, ButtonPress drives clicks, and StructureNotify covers the window's
    // own map and unmap changes.
    XSelectInput(display, icon_, ExposureMask | ButtonPressMask | StructureNotifyMask);
    const long info[2] = {kXembedVersion, kXembedMapped};
    XChangeProperty(display, icon_, atoms_.xembed_info, atoms_.xembed_info, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(info), 2);
    // A tray that starts later announces itself to the root window.
    add_event_mask(display, root_, StructureNotifyMask);
}

void X11TrayIcon::dock(Display* display) {
    // The tray is whichever client owns the selection; None means no tray runs now, and the icon
    // waits for an announcement.
    manager_ = XGetSelectionOwner(display, atoms_.selection);
    if (manager_ == None) {
        docked_ = false;
        return;
    }
    // StructureNotify on the manager's window is what delivers its DestroyNotify to on_event.
    add_event_mask(display, manager_, StructureNotifyMask);
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = manager_;
    request.xclient.message_type = atoms_.opcode;
    request.xclient.format = 32;
    // Dock request layout: timestamp, opcode, then the window to embed in l[2].
    request.xclient.data.l[0] = CurrentTime;
    request.xclient.data.l[1] = kRequestDock;
    request.xclient.data.l[2] = static_cast<long>(icon_);
    XSendEvent(display, manager_, False, NoEventMask, &request);
    XFlush(display);
    docked_ = true;
}

void X11TrayIcon::on_event(Display* display, XEvent& event) {
    // A MANAGER message to the root carries the selection atom in l[1]; only our screen's tray
    // selection triggers a new dock.
    const bool announced = event.type == ClientMessage && event.xclient.window == root_ &&
                           event.xclient.message_type == atoms_.manager &&
                           static_cast<unsigned long>(event.xclient.data.l[1]) == atoms_.selection;
    if (announced) {
        dock(display);
    } else if (event.type == DestroyNotify && manager_ != None &&
               event.xdestroywindow.window == manager_) {
        // The tray is gone; its save-set puts the icon back on the root window, where it
        // must not show as a stray square.
        manager_ = None;
        docked_ = false;
        XUnmapWindow(display, icon_);
        XFlush(display);
    } else if (event.type == Expose && event.xexpose.window == icon_ && event.xexpose.count == 0) {
        paint(display);
    } else if (event.type == ButtonPress && event.xbutton.window == icon_) {
        // The button number goes in wparam and the root-window position, packed, in lparam.
        post_message(owner_, click_message_, event.xbutton.button,
                     pack_point(Point{event.xbutton.x_root, event.xbutton.y_root}));
    }
}

void X11TrayIcon::set_picture(const Bitmap& picture) {
    {
        std::lock_guard lock(mutex_);
        // The picture is copied under the lock because paint reads picture_ on the connection's
        // thread.
        picture_ = picture;
    }
    connection_.run([this](Display* display) { paint(display); });
}

// What the tray shows behind the icon: its background, which the window takes from its parent.
Bitmap X11TrayIcon::background(Display* display, Size size) {
    // Opaque black is the fallback frame when the window's contents cannot be read.
    Bitmap under(size, Color{0, 0, 0, 255});
    // Clearing repaints the window with its parent-relative background, so the image read next is
    // what the tray shows behind the icon.
    XClearWindow(display, icon_);
    XImage* image = XGetImage(display, icon_, 0, 0, static_cast<unsigned>(size.width),
                              static_cast<unsigned>(size.height), AllPlanes, ZPixmap);
    if (image == nullptr) {
        return under;
    }
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) {
            // Only the low 24 bits of each server pixel are kept as the colour, and alpha is
            // forced to 255.
            under.set_pixel(x, y, 0xFF000000u | (XGetPixel(image, x, y) & 0xFFFFFFu));
        }
    }
    XDestroyImage(image);
    return under;
}

void X11TrayIcon::paint(Display* display) {
    XWindowAttributes attributes{};
    // The window's current size is the size the tray gave it, so the frame is built to that size
    // rather than kInitialSize.
    if (!XGetWindowAttributes(display, icon_, &attributes) || attributes.map_state != IsViewable) {
        return; // painted on its first exposure once the tray shows it
    }
    Bitmap frame = background(display, {attributes.width, attributes.height});
    {
        std::lock_guard lock(mutex_);
        if (!picture_.is_empty()) {
            Canvas canvas(frame);
            canvas.stretch(picture_, picture_.bounds(), frame.bounds(), true);
        }
    }
    surface_.put(display, icon_, frame, frame.bounds());
    XFlush(display);
}

} // namespace platform
