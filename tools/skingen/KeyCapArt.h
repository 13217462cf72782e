#pragma once

#include "platform/gfx/Bitmap.h"

#include <string_view>

// A key cap drawn into a picture: a darker base with the lit top face on it and the legend in
// the middle. An L-shaped cap (the tall Enter) has its lower half cut back by notch pixels on
// the left.
namespace skingen {

enum class KeyLook;

struct KeyCap {
    platform::Rect rect;
    int notch = 0;
    std::u16string_view legend;
    // The legend's largest font height; longer legends shrink until they fit.
    int legend_height = 12;
};

void DrawKeyCap(platform::Bitmap& target, const KeyCap& cap, KeyLook look);
// The cap's outline filled in the colour.
void FillKeyShape(platform::Bitmap& target, const platform::Rect& rect, int notch, int radius,
                  platform::Color color);

} // namespace skingen
