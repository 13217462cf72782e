#pragma once

#include "platform/gfx/Canvas.h"

// An off-screen drawing surface: a control draws a whole area into it and copies the result to
// its canvas once, when the surface goes away, so nothing half-drawn is ever shown.
class CMyMemDC {
public:
    CMyMemDC(platform::Canvas& target, const platform::Rect& area);
    ~CMyMemDC();
    CMyMemDC(const CMyMemDC&) = delete;
    CMyMemDC& operator=(const CMyMemDC&) = delete;

    // Draws in the target's coordinates.
    platform::Canvas& canvas() { return canvas_; }

private:
    platform::Canvas& target_;
    platform::Rect area_;
    platform::Bitmap bitmap_;
    platform::Canvas canvas_;
};
