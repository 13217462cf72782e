#pragma once

#include "platform/gfx/Geometry.h"

#include <string>
#include <string_view>

// Where a skinned button sits and how it behaves, as one item of a button description file
// gives it: "label,left,top,width,height,tool tip,flags".
struct ButtonLayout {
    platform::Rect rect;
    std::u16string tip;
    bool toggle = false;

    friend bool operator==(const ButtonLayout&, const ButtonLayout&) = default;
};

// Reads a layout text. Fields 2 to 5 are decimal integers (leading digits count, anything else
// is 0, and values are held within +-2^20); the tool tip is the text between the second-to-last and
// the last comma, whatever the number of fields; the button toggles when "TRUE" occurs anywhere in
// fields 2 to 7. An empty text gives an empty rectangle, no tip and a normal button.
ButtonLayout ParseButtonLayout(std::u16string_view text);
