#include "ShapeProbe.h"

#include <X11/Xlib.h>
#include <X11/extensions/shape.h>

namespace shapeprobe {

std::vector<Box> bounding_shape(unsigned long window) {
    std::vector<Box> boxes;
    Display* display = XOpenDisplay(nullptr);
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
    XCloseDisplay(display);
    return boxes;
}

Box geometry(unsigned long window) {
    Box box{};
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        return box;
    }
    XWindowAttributes attributes{};
    ::Window child = 0;
    if (XGetWindowAttributes(display, window, &attributes)) {
        XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &box.x, &box.y,
                              &child);
        box.width = attributes.width;
        box.height = attributes.height;
    }
    XCloseDisplay(display);
    return box;
}

} // namespace shapeprobe
