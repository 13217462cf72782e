#pragma once

#include <cstdint>

// Points and rectangles in pixels. A rectangle includes its left and top edges and excludes its
// right and bottom edges.
namespace platform {

struct Point {
    int32_t x = 0;
    int32_t y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    static Rect from_size(int32_t x, int32_t y, int32_t width, int32_t height) {
        return Rect{x, y, x + width, y + height};
    }
    int32_t width() const { return right - left; }
    int32_t height() const { return bottom - top; }
    bool empty() const { return right <= left || bottom <= top; }
    bool contains(Point point) const {
        return point.x >= left && point.x < right && point.y >= top && point.y < bottom;
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

} // namespace platform
