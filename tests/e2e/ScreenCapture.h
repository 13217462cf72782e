#pragma once

#include <string>

// Saves what the screen shows of an area as a PNG file, for looking at a window as a user sees
// it (the X11 headers stay out of the test files).
namespace screencapture {

bool save_area(int x, int y, int width, int height, const std::string& png_path);
// The width and height of the window's _NET_WM_ICON; 0 x 0 when it has none.
struct IconSize {
    unsigned long width = 0;
    unsigned long height = 0;
};
IconSize icon_size(unsigned long window);

} // namespace screencapture
