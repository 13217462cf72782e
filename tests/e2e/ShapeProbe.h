#pragma once

#include <vector>

// Reads what the X server knows of a window: its bounding shape and its place on the screen
// (the X11 headers stay out of the test files).
namespace shapeprobe {

struct Box {
    int x, y, width, height;
    friend bool operator==(const Box&, const Box&) = default;
};

// The rectangles of the window's bounding shape, as the server keeps them.
std::vector<Box> bounding_shape(unsigned long window);
// The window's rectangle in root coordinates.
Box geometry(unsigned long window);

} // namespace shapeprobe
