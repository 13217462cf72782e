#pragma once

#include "platform/gfx/Bitmap.h"
#include "tools/skingen/WarningArt.h"

#include <span>
#include <string_view>

// The performance and lighting tabs of the main page: each a picture per state of the whole tab
// (placed at (202, 48) inside the page, over its content panel), with its controls' layouts and
// captions.
namespace skingen {

namespace tab_layout {
inline constexpr platform::Size kSize{798, 532};
// The page's content panel, in tab pixels.
inline constexpr platform::Rect kPanel{12, 4, 786, 532};
} // namespace tab_layout

// One item of a tab's section in the buttons document. A choice shows the accent when down
// (checked); a switch draws an on/off pill at its right end; a label and an area are drawn by
// the background only; a rect item is written "left,top,right,bottom".
enum class TabItemLook { choice, on_off, label, slider, rect };

struct TabItem {
    std::u16string_view item;
    platform::Rect rect;
    TabItemLook look;
    std::u16string_view caption; // "" when the item has none
};

struct TabArt {
    std::u16string_view section;
    std::u16string_view file_prefix;
    std::span<const TabItem> items;
    // The tab in the state, its controls included.
    platform::Bitmap (*draw)(ArtState state);
};

const TabArt& PerformanceTabArt();
const TabArt& LightTabArt();

// Shared by both tabs: the panel the tab lies on, a section heading, and the controls of the
// items in the state.
platform::Bitmap DrawTabPanel();
void DrawTabHeading(platform::Bitmap& tab, std::u16string_view text, platform::Point at);
void DrawTabItems(platform::Bitmap& tab, std::span<const TabItem> items, ArtState state);

} // namespace skingen
