/*
 * Compares two pictures pixel by pixel over a's size, ignoring any pixel inside one of the
 * rectangles, so b must be at least as large as a. With no rectangles it requires a full match.
 */
#pragma once

#include "platform/gfx/Bitmap.h"

#include <algorithm>
#include <vector>

// True when the pictures differ only inside the rectangles.
inline bool SameOutside(const platform::Bitmap& a, const platform::Bitmap& b,
                        const std::vector<platform::Rect>& inside) {
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const bool excluded =
                std::any_of(inside.begin(), inside.end(), [&](const platform::Rect& r) {
                    return r.contains({x, y});
                });
            // Returns at the first pixel outside every rectangle that differs.
            if (!excluded && a.pixel(x, y) != b.pixel(x, y)) {
                return false;
            }
        }
    }
    return true;
}
