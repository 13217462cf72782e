#pragma once

#include <string>

namespace platform {

// What a caption asks for: a face name, a height in pixels and a weight (100 thin .. 400 normal ..
// 700 bold .. 900 black). A positive height is the height of the character cell (ascent plus
// descent), a negative one the em size, as the system's font heights are meant. A face that is
// not installed (such as "Meiryo UI") is replaced by fontconfig's best match for the name, and an
// empty face name takes the default sans-serif face.
struct Font {
    std::u16string face;
    int height = 14;
    int weight = 400;

    friend bool operator==(const Font&, const Font&) = default;
};

enum class TextAlign { left, center, right };

// How a single line of text sits in its rectangle: it is always vertically centred and clipped
// to the rectangle; with end_ellipsis a line too wide is cut and ends in "...".
struct TextFormat {
    TextAlign align = TextAlign::left;
    bool end_ellipsis = true;
};

} // namespace platform
