/*
 * Reads pixels and an icon property from the X server through the shared connection from
 * probe_display; with no display, save_area answers false and icon_size 0 x 0. save_area copies an
 * area of the root window into a bitmap and writes it as a PNG file.
 */
#include "ScreenCapture.h"

#include "ProbeDisplay.h"
#include "platform/base/Path.h"
#include "platform/gfx/PictureLoading.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace screencapture {

bool save_area(int x, int y, int width, int height, const std::string& png_path) {
    Display* display = x11probe::probe_display();
    if (!display) {
        return false;
    }
    XImage* image =
        XGetImage(display, DefaultRootWindow(display), x, y, static_cast<unsigned>(width),
                  static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!image) {
        return false;
    }
    platform::Bitmap bitmap(platform::Size{width, height});
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            // Only the low 24 bits are kept as RGB and made opaque, so a server pixel 0x2F7DE1
            // goes into the bitmap as 0xFF2F7DE1.
            const auto rgb = static_cast<uint32_t>(XGetPixel(image, column, row) & 0xFFFFFF);
            bitmap.set_pixel(column, row, 0xFF000000u | rgb);
        }
    }
    XDestroyImage(image);
    return platform::save_png(bitmap, platform::path::from_native(png_path));
}

IconSize icon_size(unsigned long window) {
    IconSize size;
    Display* display = x11probe::probe_display();
    if (!display) {
        return size;
    }
    const Atom property = XInternAtom(display, "_NET_WM_ICON", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // Two items are enough, since _NET_WM_ICON starts with the width and height of its first
    // image; a shorter or missing property leaves 0 x 0.
    if (XGetWindowProperty(display, window, property, 0, 2, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) == Success &&
        data && count == 2) {
        const auto* values = reinterpret_cast<const unsigned long*>(data);
        size = {values[0], values[1]};
    }
    if (data) {
        XFree(data);
    }
    return size;
}

} // namespace screencapture
