#pragma once

#include "platform/gfx/Font.h"
#include "platform/gfx/Geometry.h"

#include <cstdint>

namespace platform {

class Window;

// The plain look of the standard controls. The system's own classes draw over it with their
// pictures; what is left of it shows in the platform's own dialogs.
namespace look {

inline const Font kFont{u"", 13, 400};
inline constexpr Color kFace = rgb(240, 240, 240);
inline constexpr Color kField = rgb(255, 255, 255);
inline constexpr Color kText = rgb(0, 0, 0);
inline constexpr Color kGreyText = rgb(128, 128, 128);
inline constexpr Color kEdge = rgb(122, 122, 122);
inline constexpr Color kLight = rgb(255, 255, 255);
inline constexpr Color kPressed = rgb(204, 228, 247);
inline constexpr Color kHover = rgb(229, 241, 251);
inline constexpr Color kSelection = rgb(0, 120, 215);
inline constexpr Color kSelectedText = rgb(255, 255, 255);
inline constexpr Color kTrack = rgb(225, 225, 225);
inline constexpr Color kThumb = rgb(166, 166, 166);

} // namespace look

// Control notification codes, carried in the high word of a command message's first parameter
// (the low word is the control's identifier, the second parameter its handle).
namespace notify {

inline constexpr uint16_t clicked = 0;
inline constexpr uint16_t selection_changed = 1;
inline constexpr uint16_t double_clicked = 2;
inline constexpr uint16_t changed = 0x0300;
inline constexpr uint16_t max_text = 0x0501;

// Sends the command message with the code to the control's parent.
void send(Window& control, uint16_t code);

} // namespace notify

} // namespace platform
