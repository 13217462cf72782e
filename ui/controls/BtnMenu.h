#pragma once

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Font.h"
#include "platform/window/Window.h"
#include "ui/controls/SkinScrollBar.h"

#include <memory>
#include <string>
#include <vector>

// A pop-up list of skinned entries, each drawn on the entry pictures the owner gives (normal,
// under the pointer, pressed), possibly opening a sub-menu beside it. More entries than fit
// scroll with the wheel and a skinned scroll bar.
//
// It posts to its owner (without one, to its parent) the three message numbers the owner sets:
// click, double click and right click. The first parameter carries the entry's position in the
// high word and the menu's identifier in the low word; the second the entry's value in the high
// word and the notification code (0 click, 5 double click, 0xFF right click) in the low word.
// Inactive entries do nothing.
class CBtnMenu : public platform::Window {
public:
    static constexpr int kDefaultEntryHeight = 16;
    static constexpr uint16_t kDoubleClickCode = 5;
    static constexpr uint16_t kRightClickCode = 0xFF;

    struct Entry {
        std::u16string text;
        int value = 0;
        bool active = true;
        CBtnMenu* submenu = nullptr;
    };

    CBtnMenu();
    ~CBtnMenu() override;

    void SetPictures(platform::Bitmap normal, platform::Bitmap over, platform::Bitmap down);
    void SetScrollGrid(platform::Bitmap grid) { grid_ = std::move(grid); }
    void SetMessages(uint32_t click, uint32_t double_click, uint32_t right_click);
    void SetOwner(platform::Window* owner) { owner_ = owner; }
    void SetEntryHeight(int height) { entry_height_ = height; }
    void SetMaxVisible(int rows) { max_visible_ = rows; }
    void AddEntry(Entry entry) { entries_.push_back(std::move(entry)); }
    int EntryCount() const { return static_cast<int>(entries_.size()); }

    // Shows the menu with its top-left corner at the screen point; its width is the entry
    // picture's (160 without one). parent may be null for a top-level pop-up.
    bool Popup(platform::Window* parent, platform::Point at, int id);
    int TopIndex() const { return top_; }
    void ScrollTo(int top);
    int HotEntry() const { return hot_; }

    void paint(platform::Canvas& canvas) override;
    platform::LResult window_proc(uint32_t message, platform::WParam wparam,
                                  platform::LParam lparam) override;

private:
    int VisibleRows() const;
    int EntryAt(platform::Point point) const;
    platform::Rect EntryRect(int index) const;
    int ListWidth() const;
    void SetHot(int index);
    void Notify(uint32_t message, int index, uint16_t code);
    void OnScroll(int code, int position);
    void OpenSubmenu(int index);

    std::vector<Entry> entries_;
    platform::Bitmap normal_;
    platform::Bitmap over_;
    platform::Bitmap down_;
    platform::Bitmap grid_;
    platform::Font font_;
    uint32_t click_ = 0;
    uint32_t double_click_ = 0;
    uint32_t right_click_ = 0;
    platform::Window* owner_ = nullptr;
    int entry_height_ = kDefaultEntryHeight;
    int max_visible_ = 12;
    int top_ = 0;
    int hot_ = -1;
    bool pressed_ = false;
    std::unique_ptr<CSkinScrollBar> bar_;
};
