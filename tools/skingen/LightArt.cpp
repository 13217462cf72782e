/*
 * Draws the lighting tab and exposes it as a TabArt that is built once. DrawLight paints the
 * shared tab panel, then the brightness heading, the level cells and their note, then the lighting
 * heading and the kItems switches in the given state. LightTabArt hands both DrawLight and the
 * same kItems table to its caller.
 */
#include "platform/gfx/Canvas.h"
#include "tools/skingen/Palette.h"
#include "tools/skingen/Shapes.h"
#include "tools/skingen/TabArt.h"

// The lighting tab: the brightness cells the tab frames (levels 3, 4, 0, 1, 2 from left to
// right) and the five lighting switches.
namespace skingen {
namespace {

using platform::Bitmap;
using platform::Rect;
using Look = TabItemLook;

constexpr Rect kCells{63, 63, 371, 104};
// Six edges bound the five cells, one more than kCellLevels has, so kCellEdges[i + 1] stays in
// range.
constexpr int kCellEdges[] = {63, 124, 186, 248, 310, 371};
constexpr int kCellLevels[] = {3, 4, 0, 1, 2};

const TabItem kItems[] = {
    {u"BUTTON_LIGHT_1", Rect::from_xywh(63, 176, 420, 48), Look::on_off, u"Key backlight"},
    {u"BUTTON_LIGHT_2", Rect::from_xywh(63, 234, 420, 48), Look::on_off, u"Lock indicators"},
    {u"BUTTON_LIGHT_3", Rect::from_xywh(63, 292, 420, 48), Look::on_off, u"Mode indicator"},
    {u"BUTTON_LIGHT_4", Rect::from_xywh(63, 350, 420, 48), Look::on_off, u"Logo light"},
    {u"BUTTON_LIGHT_5", Rect::from_xywh(63, 408, 420, 48), Look::on_off, u"Light while typing"},
};

// Each cell shows its level as a row of lit bars; level 0 is the backlight off.
void DrawCells(Bitmap& tab) {
    platform::Canvas canvas(tab);
    canvas.fill(kCells, palette::kSurfaceDown);
    for (size_t i = 0; i < std::size(kCellLevels); ++i) {
        const Rect cell{kCellEdges[i], kCells.top, kCellEdges[i + 1], kCells.bottom};
        const int level = kCellLevels[i];
        // Bar heights grow 6, 10, 14 and 18 from the left and share a baseline 10 pixels above the
        // cell bottom. For example, the first cell spans x 63 to 124 at level 3, so it lights bars
        // 0 to 2; bar 0 covers x 75 to 81 and y 88 to 94.
        for (int bar = 0; bar < 4; ++bar) {
            const int left = cell.left + 12 + bar * 10;
            const int height = 6 + bar * 4;
            const Rect shape{left, cell.bottom - 10 - height, left + 6, cell.bottom - 10};
            fill_round_rect(tab, shape, 1, bar < level ? palette::kAccentHover : palette::kOutline);
        }
    }
}

Bitmap DrawLight(ArtState state) {
    Bitmap tab = DrawTabPanel();
    DrawTabHeading(tab, u"BRIGHTNESS", {63, 36});
    DrawCells(tab);
    platform::Canvas(tab).draw_text(u"Set on the keyboard itself; the frame shows its level now.",
                                    Rect::from_xywh(63, 112, 600, 18), palette::font(12),
                                    palette::kMutedText, {platform::TextAlign::left, true});
    DrawTabHeading(tab, u"LIGHTING", {63, 150});
    DrawTabItems(tab, kItems, state);
    return tab;
}

} // namespace

const TabArt& LightTabArt() {
    // The art is built on the first call, and every later call shares it.
    static const TabArt art{u"LIGHT_CONTROL", u"light", kItems, DrawLight};
    return art;
}

} // namespace skingen
