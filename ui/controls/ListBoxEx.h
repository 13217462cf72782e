#pragma once

#include "platform/gfx/Bitmap.h"
#include "platform/window/EditField.h"
#include "platform/window/ListBox.h"

#include <memory>

// An owner-drawn list box on a fixed background picture: the entry under the pointer is
// highlighted, presses and releases on it are posted to the parent, a right-button release can
// select (and report) the entry under it, and an entry can be edited in place.
//
// Messages: 0x3400 after a right-click selection, to the notification window with (index,
// data) (nothing for entries whose data is -1) or else to the parent with (index, 0); 0x3402 on
// a left press with (selection << 16 | highlighted entry, list box handle); 0x3403 on a left
// release with (highlighted entry, list box handle).
class CListBoxEx : public platform::ListBox {
public:
    static constexpr uint32_t kRightSelected = 0x3400;
    static constexpr uint32_t kLeftPressed = 0x3402;
    static constexpr uint32_t kLeftReleased = 0x3403;

    CListBoxEx();
    ~CListBoxEx() override;

    void SetRightClickSelect(bool on) { right_click_select_ = on; }
    void SetNotifyWindow(platform::Window* window) { notify_ = window; }
    void SetBackgroundPicture(platform::Bitmap picture);
    int HighlightedEntry() const { return hot_; }

    // Opens an edit field over the entry holding its text. When the focus comes back to the list
    // box, the text is stored as that entry (index -1 or beyond the end appends it) and the
    // field closes.
    void BeginEdit(int index);
    platform::EditField* Editor() { return editor_.get(); }

    void paint(platform::Canvas& canvas) override;
    void draw_item(platform::Canvas& canvas, int index, const platform::Rect& rect,
                   bool selected) override;
    platform::LResult window_proc(uint32_t message, platform::WParam wparam,
                                  platform::LParam lparam) override;

private:
    void SetHot(int index);
    void OnRightUp(platform::Point point);
    void OnLeftDown(platform::LParam lparam);
    void OnLeftUp();
    void EndEdit();

    platform::Font font_{u"Meiryo UI", 14, 400};
    platform::Bitmap background_;
    platform::Window* notify_ = nullptr;
    bool right_click_select_ = false;
    int hot_ = -1;
    std::unique_ptr<platform::EditField> editor_;
    int edit_index_ = -1;
};
