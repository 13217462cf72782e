#pragma once

#include "platform/gfx/Geometry.h"

#include <algorithm>
#include <cstdint>

// Pixels of a Bitmap are 32-bit values 0xAARRGGBB with premultiplied alpha: each colour channel is
// already multiplied by alpha / 255. In memory on a little-endian machine that is B, G, R, A, which
// is the layout X11 uses for 24- and 32-bit visuals, so a frame goes to the screen without
// conversion. Premultiplied pixels make blending one multiply per channel and let scaling filters
// mix transparent and opaque pixels without dark fringes.
namespace platform {

using Pixel = uint32_t;

// x * y / 255, rounded, for 0 <= x, y <= 255.
constexpr uint32_t mul_div255(uint32_t x, uint32_t y) {
    uint32_t t = x * y + 128;
    return (t + (t >> 8)) >> 8;
}

constexpr uint8_t pixel_alpha(Pixel p) {
    return static_cast<uint8_t>(p >> 24);
}

// Multiplies all four channels by a / 255 (two channels per multiply).
constexpr Pixel scale_pixel(Pixel p, uint32_t a) {
    uint32_t rb = (p & 0x00FF00FF) * a + 0x00800080;
    rb = ((rb + ((rb >> 8) & 0x00FF00FF)) >> 8) & 0x00FF00FF;
    uint32_t ag = ((p >> 8) & 0x00FF00FF) * a + 0x00800080;
    ag = (ag + ((ag >> 8) & 0x00FF00FF)) & 0xFF00FF00;
    return rb | ag;
}

constexpr Pixel to_pixel(Color c) {
    Pixel straight = (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b | 0xFF000000u;
    return c.a == 255 ? straight : scale_pixel(straight, c.a);
}

// The straight colour of a pixel (a fully transparent pixel gives transparent black).
constexpr Color to_color(Pixel p) {
    uint32_t a = pixel_alpha(p);
    if (a == 0) {
        return {0, 0, 0, 0};
    }
    auto channel = [a](uint32_t v) {
        return static_cast<uint8_t>(std::min<uint32_t>(255, (v * 255 + a / 2) / a));
    };
    return {channel((p >> 16) & 0xFF), channel((p >> 8) & 0xFF), channel(p & 0xFF),
            static_cast<uint8_t>(a)};
}

// Draws src over dst (both premultiplied).
constexpr Pixel blend_over(Pixel dst, Pixel src) {
    uint32_t a = pixel_alpha(src);
    if (a == 255) {
        return src;
    }
    if (a == 0) {
        return dst;
    }
    return src + scale_pixel(dst, 255 - a);
}

// The colour channels without alpha, for comparing with a colour key.
constexpr uint32_t pixel_rgb(Pixel p) {
    return p & 0x00FFFFFF;
}

} // namespace platform
