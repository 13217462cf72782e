#pragma once

#include <algorithm>
#include <cstdint>

// Plain value types shared by the graphics and window layers. Rectangles are half-open: they hold
// the pixels from left to right - 1 and from top to bottom - 1, as the system's own rectangles do.
namespace platform {

struct Point {
    int x = 0;
    int y = 0;

    friend constexpr bool operator==(Point, Point) = default;
    friend constexpr Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
};

struct Size {
    int width = 0;
    int height = 0;

    friend constexpr bool operator==(Size, Size) = default;
    constexpr bool is_empty() const { return width <= 0 || height <= 0; }
};

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    static constexpr Rect from_xywh(int x, int y, int width, int height) {
        return {x, y, x + width, y + height};
    }
    static constexpr Rect from_size(Size size) { return {0, 0, size.width, size.height}; }

    friend constexpr bool operator==(const Rect&, const Rect&) = default;

    constexpr int width() const { return right - left; }
    constexpr int height() const { return bottom - top; }
    constexpr Size size() const { return {width(), height()}; }
    constexpr Point top_left() const { return {left, top}; }
    constexpr bool is_empty() const { return right <= left || bottom <= top; }
    constexpr bool contains(Point p) const {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    // The common part; an empty rectangle when they do not meet.
    constexpr Rect intersected(const Rect& other) const {
        Rect r{std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
               std::min(bottom, other.bottom)};
        return r.is_empty() ? Rect{} : r;
    }
    // The smallest rectangle holding both; an empty rectangle does not count.
    constexpr Rect united(const Rect& other) const {
        if (is_empty()) {
            return other;
        }
        if (other.is_empty()) {
            return *this;
        }
        return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
                std::max(bottom, other.bottom)};
    }
    constexpr Rect translated(int dx, int dy) const {
        return {left + dx, top + dy, right + dx, bottom + dy};
    }
    constexpr Rect translated(Point by) const { return translated(by.x, by.y); }
    // Grows each side by dx and dy (negative values shrink it).
    constexpr Rect inflated(int dx, int dy) const {
        return {left - dx, top - dy, right + dx, bottom + dy};
    }
};

// A colour with straight (not premultiplied) alpha.
struct Color {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 255;

    friend constexpr bool operator==(Color, Color) = default;

    // The system stores colours as 0x00BBGGRR values; they are always opaque.
    static constexpr Color from_colorref(uint32_t value) {
        return {static_cast<uint8_t>(value & 0xFF), static_cast<uint8_t>((value >> 8) & 0xFF),
                static_cast<uint8_t>((value >> 16) & 0xFF), 255};
    }
    constexpr Color with_alpha(uint8_t alpha) const { return {r, g, b, alpha}; }
};

constexpr Color rgb(uint8_t r, uint8_t g, uint8_t b) {
    return {r, g, b, 255};
}

} // namespace platform
