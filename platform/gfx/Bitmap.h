#pragma once

#include "platform/gfx/Geometry.h"
#include "platform/gfx/Pixel.h"

#include <span>
#include <vector>

namespace platform {

// A 32-bit picture in memory: premultiplied 0xAARRGGBB pixels (see Pixel.h), rows top to bottom
// with no padding. A default or zero-sized bitmap is empty and draws nothing.
class Bitmap {
public:
    Bitmap() = default;
    // A bitmap of the size filled with one colour (transparent black by default). Negative sizes
    // give an empty bitmap.
    Bitmap(int width, int height, Color fill = {0, 0, 0, 0});
    explicit Bitmap(Size size, Color fill = {0, 0, 0, 0});

    int width() const { return width_; }
    int height() const { return height_; }
    Size size() const { return {width_, height_}; }
    Rect bounds() const { return {0, 0, width_, height_}; }
    bool is_empty() const { return width_ == 0 || height_ == 0; }

    Pixel* row(int y) { return pixels_.data() + static_cast<size_t>(y) * width_; }
    const Pixel* row(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_; }
    Pixel pixel(int x, int y) const { return row(y)[x]; }
    void set_pixel(int x, int y, Pixel value) { row(y)[x] = value; }
    // The straight colour at a point; transparent black outside the bitmap.
    Color color_at(int x, int y) const;
    std::span<Pixel> pixels() { return pixels_; }
    std::span<const Pixel> pixels() const { return pixels_; }

    void fill(Color color);
    // A copy of the part inside area; the part of area outside the bitmap is transparent.
    Bitmap cropped(const Rect& area) const;

    friend bool operator==(const Bitmap&, const Bitmap&) = default;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Pixel> pixels_;
};

// Turns pixels that hold straight (not premultiplied) alpha, as decoders produce them, into
// premultiplied ones.
void premultiply_in_place(Bitmap& bitmap);

} // namespace platform
