#pragma once

#include <optional>

using Display = struct _XDisplay;
#include <string>

// What the tray program's tests need of the X server (the X11 headers stay out of the test
// files): a stand-in system tray and screenshots.
namespace trayprobe {

// A system tray as a desktop panel keeps one: it owns the tray selection of screen 0, embeds
// the icons that ask to dock into its own 24 × 24 window at (x, y) and shows them there.
class FakeTray {
public:
    FakeTray(int x, int y);
    ~FakeTray();
    FakeTray(const FakeTray&) = delete;
    FakeTray& operator=(const FakeTray&) = delete;

    // Takes the selection and announces the tray to the root window, as a tray starting up does.
    bool start();
    // Waits for a dock request, embeds and maps the icon; answers the icon's window.
    std::optional<unsigned long> wait_for_dock(int timeout_ms);
    // The _XEMBED_INFO flags of the window (bit 0: mapped); nothing without the property.
    std::optional<long> xembed_flags(unsigned long window);

private:
    Display* display_ = nullptr;
    unsigned long window_ = 0;
    int x_;
    int y_;
};

// Saves the whole screen as a PNG file; false when it could not.
bool save_screen(const std::string& path);

} // namespace trayprobe
