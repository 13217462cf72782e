/*
 * Binds five lighting switches to the working profile's switch bytes and shows the keyboard's
 * brightness level as an outlined cell. CreateControls must run before Refresh or OnButton,
 * because it stores the pointer into the working profile. It also adds the switches in byte order,
 * so a button index is its byte index. Refresh copies the bytes to the checks. ShowBrightness
 * records a level only for the lighting tab and repaints the row of cells.
 */
#include "plugin/LightControlDlg.h"

#include "platform/base/Format.h"
#include "platform/gfx/Canvas.h"
#include "ui/skin/ButtonPainting.h"

namespace {

constexpr std::u16string_view kSection = u"LIGHT_CONTROL";
// The page's index of this tab.
constexpr int kLightingTab = 2;
// Cells by level.
constexpr platform::Rect kLevelCells[CLightControlDlg::kLevelCount] = {{186, 63, 248, 104},
                                                                       {248, 63, 310, 104},
                                                                       {310, 63, 371, 104},
                                                                       {63, 63, 124, 104},
                                                                       {124, 63, 186, 104}};

} // namespace

CLightControlDlg::CLightControlDlg(CBoardSettingApp& app) : CSkinTab(app, kSection) {}

void CLightControlDlg::CreateControls(tagMECHANICAL_SETTING& working) {
    switch_bytes_ = working.profile.light.switches;
    for (int n = 1; n <= kSwitchCount; ++n) {
        AddButton(Switch(n - 1), platform::format(u"BUTTON_LIGHT_%d", n), kAlignLeft, 18);
    }
}

void CLightControlDlg::Refresh() {
    // Before CreateControls there are no bytes, so the switches are left as they are.
    if (switch_bytes_ == nullptr) {
        return;
    }
    for (int index = 0; index < kSwitchCount; ++index) {
        SetChecked(Switch(index), switch_bytes_[index] != 0);
    }
}

// The byte decides, so a switch whose layout makes it flip itself ends in the same state.
void CLightControlDlg::OnButton(size_t index) {
    uint8_t& byte = switch_bytes_[index];
    // Any nonzero byte counts as on and becomes 0; a 0 byte becomes 1.
    byte = byte != 0 ? 0 : 1;
    Switch(static_cast<int>(index)).SetCheck(byte != 0);
}

void CLightControlDlg::ShowBrightness(int level, int tab) {
    if (tab != kLightingTab) {
        return;
    }
    level_ = level;
    // Because of the cell order, cell 3's left to cell 2's right, 63 to 371, covers the whole row.
    invalidate(platform::Rect{kLevelCells[3].left, kLevelCells[3].top, kLevelCells[2].right,
                              kLevelCells[2].bottom});
    update();
}

void CLightControlDlg::paint(platform::Canvas& canvas) {
    CSkinTab::paint(canvas);
    PaintCells(canvas);
}

void CLightControlDlg::PaintCells(platform::Canvas& canvas) const {
    for (const platform::Rect& cell : kLevelCells) {
        canvas.frame(cell, platform::Color::from_colorref(kCellColour));
    }
    // The initial level -1, or any out-of-range level, draws only the grey frames with no
    // highlight.
    if (level_ >= 0 && level_ < kLevelCount) {
        canvas.frame(kLevelCells[level_], platform::Color::from_colorref(kCurrentColour), 2);
    }
}
