/*
 * Answers questions about one window through the connection from probe_display: its shape
 * rectangles, one pixel, and its rectangle on screen. With no display, each answers an empty list,
 * 0 or an all-zero box.
 */
#include "ShapeProbe.h"

#include "ProbeDisplay.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

namespace shapeprobe {

std::vector<Box> bounding_shape(unsigned long window) {
    std::vector<Box> boxes;
    Display* display = x11probe::probe_display();
    if (!display) {
        return boxes;
    }
    int count = 0, ordering = 0;
    XRectangle* rects = XShapeGetRectangles(display, window, ShapeBounding, &count, &ordering);
    for (int i = 0; i < count; ++i) {
        boxes.push_back({rects[i].x, rects[i].y, rects[i].width, rects[i].height});
    }
    if (rects) {
        XFree(rects);
    }
    return boxes;
}

unsigned long pixel(unsigned long window, int x, int y) {
    Display* display = x11probe::probe_display();
    if (!display) {
        return 0;
    }
    unsigned long value = 0;
    if (XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap)) {
        // Masked to 24 bits, the form the tests compare against, such as 0x00FF00; a black pixel
        // and a failed read both give 0.
        value = XGetPixel(image, 0, 0) & 0xFFFFFF;
        XDestroyImage(image);
    }
    return value;
}

Box geometry(unsigned long window) {
    Box box{};
    Display* display = x11probe::probe_display();
    if (!display) {
        return box;
    }
    XWindowAttributes attributes{};
    ::Window child = 0;
    if (XGetWindowAttributes(display, window, &attributes)) {
        // The window's own origin (0, 0), translated to the root, is its place on screen even when
        // it sits inside a parent.
        XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &box.x, &box.y,
                              &child);
        box.width = attributes.width;
        box.height = attributes.height;
    }
    return box;
}

} // namespace shapeprobe
