#include "plugin/PerformanceDlg.h"

#include "platform/base/Format.h"
#include "plugin/BoardSettingApp.h"
#include "plugin/RectText.h"
#include "ui/skin/SetUpSkinButton.h"
#include "ui/xml/XmlDocument.h"

#include <algorithm>

namespace {

constexpr std::u16string_view kSection = u"PERFORMANCE";
// The test field's look: white on grey in the suite's Japanese-capable face.
constexpr uint32_t kTestText = 0xFFFFFF;
constexpr uint32_t kTestBackground = 0x5E5E5E;
const platform::Font kTestFont{u"Meiryo UI", 14, 500};
// Buttons register in this order: the four polling buttons, then 6-key and N-key.
constexpr size_t kFirstRollover = CPerformanceDlg::kPollingCount;

} // namespace

CPerformanceDlg::CPerformanceDlg(CBoardSettingApp& app) : CSkinTab(app, kSection) {}

void CPerformanceDlg::CreateControls(tagMECHANICAL_SETTING& working) {
    working_ = &working;
    for (int n = 1; n <= kPollingCount; ++n) {
        AddButton(PollingButton(n - 1), platform::format(u"BUTTON_POLLING_%d", n), kAlignCenter, 0);
    }
    AddButton(RolloverButton(0), u"BUTTON_6_KEY", kAlignCenter, 0);
    AddButton(RolloverButton(1), u"BUTTON_N_KEY", kAlignCenter, 0);
    CreateTestField();
    CreateSlider();
}

// The label is a skinned button no click reaches a value through; the field is a plain edit.
void CPerformanceDlg::CreateTestField() {
    SetUpSkinButton(test_label_, kSection, u"EDIT_REPEAT_TEST", *this, true, kAlignLeft, 0, -1,
                    Skins());
    const platform::Rect rect = ParseRectText(LookupText(App().Buttons(), kSection, u"EDIT_TEST"));
    if (test_field_.Create(*this, kTestFieldId, rect)) {
        test_field_.set_font(kTestFont);
        test_field_.SetColors(kTestText, kTestBackground);
        test_field_.show(true);
    }
}

// Through the library's cache: a page made again does not decode them again.
platform::Bitmap CPerformanceDlg::Thumb(std::u16string_view name) {
    const std::shared_ptr<const platform::Bitmap> picture = App().Pictures().Load(SkinFile(name));
    return picture ? *picture : platform::Bitmap();
}

void CPerformanceDlg::CreateSlider() {
    SetUpSliderBar(slider_, kSection, u"SLIDER_REPEAT_DELAY", *this, Skins(),
                   Thumb(u"arrow_normal2.png"), Thumb(u"arrow_down2.png"));
    slider_.SetRange(0, kRepeatDelayMax);
}

void CPerformanceDlg::Refresh() {
    if (working_ == nullptr) {
        return;
    }
    RefreshButtons();
    const int delay = std::min<int>(RepeatDelay(), kRepeatDelayMax);
    if (slider_.Value() != delay) {
        slider_.SetValue(delay);
    }
}

void CPerformanceDlg::RefreshButtons() {
    for (int index = 0; index < kPollingCount; ++index) {
        SetChecked(PollingButton(index), index == working_->pollingRate);
    }
    for (int key_mode = 0; key_mode < 2; ++key_mode) {
        SetChecked(RolloverButton(key_mode), key_mode == working_->keyMode);
    }
}

// A click checks the chosen button of its group and clears the others at once, so the group
// never shows two choices.
void CPerformanceDlg::OnButton(size_t index) {
    if (index < kFirstRollover) {
        working_->pollingRate = static_cast<uint8_t>(index);
    } else {
        working_->keyMode = static_cast<uint8_t>(index - kFirstRollover);
    }
    RefreshButtons();
}

void CPerformanceDlg::OnSlider(platform::WParam value, platform::LParam from) {
    if (from != CPngHSliderBar::kDefaultId) {
        return;
    }
    const int delay = std::clamp(static_cast<int>(value & 0xFF), 0, kRepeatDelayMax);
    RepeatDelay() = static_cast<uint8_t>(delay);
    if (slider_.Value() != delay) {
        slider_.SetValue(delay);
    }
}

platform::LResult CPerformanceDlg::window_proc(uint32_t message, platform::WParam wparam,
                                               platform::LParam lparam) {
    if (message == CPngHSliderBar::kValueChanged) {
        OnSlider(wparam, lparam);
        return 0;
    }
    return CSkinTab::window_proc(message, wparam, lparam);
}
