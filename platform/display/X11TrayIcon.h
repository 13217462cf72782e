#pragma once

#include "platform/desktop/X11Desktop.h"
#include "platform/display/X11Surface.h"
#include "platform/gfx/Bitmap.h"

#include <atomic>
#include <memory>
#include <mutex>

namespace platform {

// An icon in the desktop's system tray (the freedesktop.org system-tray protocol over XEmbed):
// a small X11 window that asks the tray's manager to embed it. Without a tray the icon waits,
// unseen, and docks when a tray announces itself; when the tray goes, the icon hides and waits
// again. A click on the icon posts the message to the owner window with the button (1 left,
// 2 middle, 3 right) in wparam and the screen point in lparam (x in the low, y in the high
// 16 bits).
class X11TrayIcon {
public:
    // nullptr when the desktop backend is not X11.
    static std::unique_ptr<X11TrayIcon> create(WindowHandle owner, uint32_t click_message);
    ~X11TrayIcon();
    X11TrayIcon(const X11TrayIcon&) = delete;
    X11TrayIcon& operator=(const X11TrayIcon&) = delete;

    // The picture, scaled to the size the tray gives the icon.
    void set_picture(const Bitmap& picture);
    // True while a tray holds the icon.
    bool docked() const { return docked_.load(); }
    unsigned long native_window() const { return icon_; }

private:
    struct Atoms {
        unsigned long selection, opcode, manager, xembed_info;
    };

    X11TrayIcon(desktop::X11Desktop& desktop, WindowHandle owner, uint32_t click_message);
    void make_window(Display* display);
    void dock(Display* display);
    void on_event(Display* display, union _XEvent& event);
    void paint(Display* display);
    Bitmap background(Display* display, Size size);

    desktop::X11Connection& connection_;
    WindowHandle owner_;
    uint32_t click_message_;
    int handler_id_ = 0;
    Atoms atoms_{};
    unsigned long root_ = 0;
    unsigned long icon_ = 0;
    unsigned long manager_ = 0;
    std::atomic<bool> docked_{false};
    std::mutex mutex_;
    Bitmap picture_;
    X11Surface surface_;
};

} // namespace platform
