#pragma once

#include "plugin/SkinTab.h"
#include "ui/skin/BitmapBtn.h"

#include <array>

// The lighting tab: five on/off switches of the working profile's lighting and the keyboard's
// brightness level, which is set on the keyboard itself and only shown here.
class CLightControlDlg : public CSkinTab {
public:
    static constexpr int kSwitchCount = 5;
    static constexpr int kLevelCount = 5;
    static constexpr uint32_t kCellColour = 0xB5B5B5;
    static constexpr uint32_t kCurrentColour = 0x1C01EB;

    explicit CLightControlDlg(CBoardSettingApp& app);

    void Refresh() override;
    void ShowBrightness(int level, int tab) override;

    CBitmapBtn& Switch(int index) { return switches_[static_cast<size_t>(index)]; }
    int Brightness() const { return level_; }

    void paint(platform::Canvas& canvas) override;

protected:
    void CreateControls(tagMECHANICAL_SETTING& working) override;
    void OnButton(size_t index) override;

private:
    void PaintCells(platform::Canvas& canvas) const;

    uint8_t* switch_bytes_ = nullptr;
    std::array<CBitmapBtn, kSwitchCount> switches_;
    int level_ = -1;
};
