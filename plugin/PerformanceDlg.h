#pragma once

#include "plugin/SkinTab.h"
#include "ui/controls/ClrEdit.h"
#include "ui/controls/PngHSliderBar.h"
#include "ui/skin/BitmapBtn.h"

#include <array>

// The performance tab: the USB polling rate, 6-key or N-key rollover and the key-repeat delay of
// the page's working settings, and a field to try typing with the repeat in force. It writes no
// file; the page commits the values.
class CPerformanceDlg : public CSkinTab {
public:
    static constexpr int kPollingCount = 4;
    static constexpr int kTestFieldId = 0x5002;
    static constexpr int kRepeatDelayMax = 3;

    explicit CPerformanceDlg(CBoardSettingApp& app);

    void Refresh() override;

    CBitmapBtn& PollingButton(int index) { return polling_[static_cast<size_t>(index)]; }
    CBitmapBtn& RolloverButton(int key_mode) { return rollover_[static_cast<size_t>(key_mode)]; }
    CPngHSliderBar& Slider() { return slider_; }
    CClrEdit& TestField() { return test_field_; }

    platform::LResult window_proc(uint32_t message, platform::WParam wparam,
                                  platform::LParam lparam) override;

protected:
    void CreateControls(tagMECHANICAL_SETTING& working) override;
    void OnButton(size_t index) override;

private:
    void CreateTestField();
    void CreateSlider();
    platform::Bitmap Thumb(std::u16string_view name);
    void RefreshButtons();
    void OnSlider(platform::WParam value, platform::LParam from);
    uint8_t& RepeatDelay() { return working_->profile.performance.bytes[0]; }

    tagMECHANICAL_SETTING* working_ = nullptr;
    std::array<CBitmapBtn, kPollingCount> polling_;
    std::array<CBitmapBtn, 2> rollover_;
    CPngHSliderBar slider_;
    CBitmapBtn test_label_;
    CClrEdit test_field_;
};
