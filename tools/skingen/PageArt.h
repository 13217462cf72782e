#pragma once

#include "platform/gfx/Bitmap.h"
#include "tools/skingen/WarningArt.h"

#include <span>
#include <string_view>

// The plug-in's main page: its outline and its four state pictures (each the whole page with every
// button in that state), the button layouts of section "MAIN" and the default profile picture.
// The colour-bar grooves sit where the page draws each mode's colour, under the mode buttons.
namespace skingen {

namespace page_layout {
inline constexpr platform::Size kSize{1000, 640};
inline constexpr int kCornerRadius = 14;
inline constexpr int kBandHeight = 44;
inline constexpr int kSidebarWidth = 202;
inline constexpr platform::Rect kProfilePicture{21, 214, 181, 334};
inline constexpr platform::Rect kContent{214, 52, 988, 580};
} // namespace page_layout

// How a button of the page is drawn.
enum class PageButtonLook {
    primary,
    secondary,
    tab,
    mode,
    dropdown,
    link,
    minimise,
    close,
    back,
    forward
};

struct PageButton {
    std::u16string_view item;
    platform::Rect rect;
    PageButtonLook look;
    std::u16string_view caption; // "" for a button whose picture says it all
    bool toggle = false;
};

std::span<const PageButton> PageButtons();

platform::Bitmap DrawPageMask();
// The page with every button in state (disabled dims only the device arrows).
platform::Bitmap DrawPage(ArtState state);
// The picture of a profile that has none of its own.
inline constexpr platform::Size kProfilePictureSize{160, 120};
platform::Bitmap DrawDefaultProfilePicture();

} // namespace skingen
