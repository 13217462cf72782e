#pragma once

#include "platform/window/Window.h"

#include <string>
#include <vector>

namespace platform {

// A list of one-line entries, each with a number of data, of which one may be selected. A
// click selects the entry under the pointer (notify::selection_changed when that changed), a
// double click tells notify::double_clicked; the arrows, Home and End move the selection and the
// wheel scrolls. Subclasses draw the entries themselves by overriding draw_item().
class ListBox : public Window {
public:
    static constexpr int kDefaultItemHeight = 18;

    bool make(Window* parent, int id, const Rect& rect);

    // Adds an entry at the end (index -1 or beyond the end) or before index; answers its index.
    int insert_item(int index, std::u16string_view text, intptr_t data = 0);
    int add_item(std::u16string_view text, intptr_t data = 0) {
        return insert_item(-1, text, data);
    }
    bool remove_item(int index);
    void clear();
    int count() const { return static_cast<int>(items_.size()); }
    // "" and 0 for an index out of range.
    std::u16string item_text(int index) const;
    intptr_t item_data(int index) const;
    bool set_item_data(int index, intptr_t data);

    int selection() const { return selection_; }
    // Selects the entry (-1: none) and scrolls it into view; no notification.
    void set_selection(int index);
    int top_index() const { return top_; }
    void set_top_index(int index);
    int item_height() const { return item_height_; }
    void set_item_height(int height);
    // The entry under a point in the list's coordinates; -1 when none.
    int item_at(Point point) const;
    Rect item_rect(int index) const;
    int visible_rows() const;

    // Draws one entry; the default draws its text, highlighted when selected.
    virtual void draw_item(Canvas& canvas, int index, const Rect& rect, bool selected);
    void paint(Canvas& canvas) override;
    bool accepts_focus() const override { return true; }
    std::optional<Color> background() const override;
    LResult window_proc(uint32_t message, WParam wparam, LParam lparam) override;

private:
    struct Item {
        std::u16string text;
        intptr_t data = 0;
    };

    void select_by_user(int index);
    void on_key(uint32_t key);
    bool valid(int index) const { return index >= 0 && index < count(); }

    std::vector<Item> items_;
    int selection_ = -1;
    int top_ = 0;
    int item_height_ = kDefaultItemHeight;
};

} // namespace platform
