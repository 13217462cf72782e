/*
 * Holds premultiplied pixels of a fixed size in one vector and gives row access, colour lookup,
 * filling and cropping.
 */
#include "platform/gfx/Bitmap.h"

#include <algorithm>

namespace platform {

Bitmap::Bitmap(int width, int height, Color fill) {
    // A zero or negative side leaves the default empty bitmap, with width and height 0 and no
    // pixels.
    if (width <= 0 || height <= 0) {
        return;
    }
    width_ = width;
    height_ = height;
    // The product is taken in size_t so a large width times height cannot overflow int.
    pixels_.assign(static_cast<size_t>(width) * height, to_pixel(fill));
}

Bitmap::Bitmap(Size size, Color fill) : Bitmap(size.width, size.height, fill) {}

Bitmap Bitmap::unfilled(Size size) {
    Bitmap bitmap;
    if (size.width > 0 && size.height > 0) {
        bitmap.width_ = size.width;
        bitmap.height_ = size.height;
        bitmap.pixels_.resize(static_cast<size_t>(size.width) * size.height);
    }
    return bitmap;
}

Color Bitmap::color_at(int x, int y) const {
    if (!bounds().contains({x, y})) {
        return {0, 0, 0, 0};
    }
    return to_color(pixel(x, y));
}

void Bitmap::fill(Color color) {
    std::fill(pixels_.begin(), pixels_.end(), to_pixel(color));
}

Bitmap Bitmap::cropped(const Rect& area) const {
    const Rect inside = area.intersected(bounds());
    // Only a part reaching past the edges needs the transparent background.
    Bitmap result = inside == area ? unfilled(area.size()) : Bitmap(area.width(), area.height());
    for (int y = inside.top; y < inside.bottom; ++y) {
        std::copy(row(y) + inside.left, row(y) + inside.right,
                  result.row(y - area.top) + (inside.left - area.left));
    }
    return result;
}

void premultiply_in_place(Bitmap& bitmap) {
    for (Pixel& p : bitmap.pixels()) {
        uint32_t a = pixel_alpha(p);
        if (a != 255) {
            // Alpha is set to 255 before scaling, so each colour channel is multiplied by a.
            p = scale_pixel(p | 0xFF000000u, a);
        }
    }
}

} // namespace platform
