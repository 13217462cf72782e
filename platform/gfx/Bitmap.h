#pragma once

#include "platform/gfx/Geometry.h"
#include "platform/gfx/Pixel.h"

#include <memory>
#include <span>
#include <utility>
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
    // A bitmap of the size whose pixels are left unset, for a caller that writes every one of
    // them before any is read (a decoder's output, a copy of another picture): large pictures
    // are not cleared first for nothing.
    static Bitmap unfilled(Size size);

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
    // Makes new elements without a value (default-initialised) instead of zeroing them.
    template <class T>
    struct UnsetAllocator : std::allocator<T> {
        template <class U>
        struct rebind {
            using other = UnsetAllocator<U>;
        };
        UnsetAllocator() = default;
        template <class U>
        explicit UnsetAllocator(const UnsetAllocator<U>&) noexcept {}
        template <class U>
        void construct(U* place) noexcept {
            ::new (static_cast<void*>(place)) U;
        }
        template <class U, class... Args>
        void construct(U* place, Args&&... args) {
            ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...);
        }
    };

    int width_ = 0;
    int height_ = 0;
    std::vector<Pixel, UnsetAllocator<Pixel>> pixels_;
};

// Turns pixels that hold straight (not premultiplied) alpha, as decoders produce them, into
// premultiplied ones.
void premultiply_in_place(Bitmap& bitmap);

} // namespace platform
