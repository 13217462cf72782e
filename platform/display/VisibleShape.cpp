/*
 * Works out which pixels of a top-level window are shown by combining its region with the pixels
 * that do not match its colour key.
 */
#include "platform/display/VisibleShape.h"

#include "platform/window/Window.h"

#include <vector>

namespace platform {

Region region_without_color(const Bitmap& bitmap, Color key) {
    // Only the RGB part is compared, so alpha has no say in whether a pixel matches the key.
    const uint32_t key_rgb = pixel_rgb(to_pixel(key));
    std::vector<Rect> runs;
    for (int y = 0; y < bitmap.height(); ++y) {
        const Pixel* row = bitmap.row(y);
        for (int x = 0; x < bitmap.width();) {
            if (pixel_rgb(row[x]) == key_rgb) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < bitmap.width() && pixel_rgb(row[x]) != key_rgb) {
                ++x;
            }
            // Each row's runs of non-key pixels become rectangles one pixel high. For a row y=3
            // reading K A A K B, the rectangles are {1,3,3,4} and {4,3,5,4}.
            runs.push_back({start, y, x, y + 1});
        }
    }
    return Region::from_rects(runs);
}

std::optional<Region> visible_shape(const Window& top_level, const Bitmap* frame) {
    std::optional<Region> shape = top_level.region();
    // The key is used only when there is a frame to test. When both a region and a key apply, only
    // pixels in both are shown.
    if (top_level.color_key() && frame) {
        const Region unkeyed = region_without_color(*frame, *top_level.color_key());
        shape = shape ? shape->intersected(unkeyed) : unkeyed;
    }
    return shape;
}

} // namespace platform
