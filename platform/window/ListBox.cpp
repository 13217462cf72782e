/*
 * Keeps the entries in a vector, with a selected index (-1 for none) and a top index for the first
 * shown entry, and keeps both consistent as entries come and go. Clicks, double clicks and keys
 * all go through select_by_user(), which notifies the parent. set_selection() is the silent path
 * for callers. Both scroll through set_top_index(), which clamps so the list never scrolls past
 * its last full page.
 */
#include "platform/window/ListBox.h"

#include "platform/gfx/Canvas.h"
#include "platform/window/ControlLook.h"
#include "platform/window/MessageNumbers.h"
#include "platform/window/Params.h"
#include "platform/window/VirtualKeys.h"

#include <algorithm>

namespace platform {
namespace {

// Entries scrolled by one notch of the wheel.
constexpr int kWheelRows = 3;
constexpr int kWheelNotch = 120;

} // namespace

bool ListBox::make(Window* parent, int id, const Rect& rect) {
    set_id(id);
    return create(parent, u"", rect, true);
}

int ListBox::insert_item(int index, std::u16string_view text, intptr_t data) {
    if (index < 0 || index > count()) {
        index = count();
    }
    items_.insert(items_.begin() + index, Item{std::u16string(text), data});
    // Inserting at or before the selected entry shifts it down by one, so the same entry stays
    // selected.
    if (selection_ >= index) {
        ++selection_;
    }
    invalidate();
    return index;
}

bool ListBox::remove_item(int index) {
    if (!valid(index)) {
        return false;
    }
    items_.erase(items_.begin() + index);
    if (selection_ == index) {
        selection_ = -1;
    } else if (selection_ > index) {
        --selection_;
    }
    // Clamps the top again, since a shorter list may leave it past the last page.
    set_top_index(top_);
    invalidate();
    return true;
}

void ListBox::clear() {
    items_.clear();
    selection_ = -1;
    top_ = 0;
    invalidate();
}

std::u16string ListBox::item_text(int index) const {
    return valid(index) ? items_[index].text : std::u16string();
}

intptr_t ListBox::item_data(int index) const {
    return valid(index) ? items_[index].data : 0;
}

bool ListBox::set_item_data(int index, intptr_t data) {
    if (!valid(index)) {
        return false;
    }
    items_[index].data = data;
    return true;
}

void ListBox::set_selection(int index) {
    selection_ = valid(index) ? index : -1;
    // Example: with 10 entries, 4 rows shown and top 0, selecting 9 sets the top to 9 - 4 + 1 = 6,
    // so entry 9 is the last row shown.
    if (selection_ >= 0 && selection_ < top_) {
        set_top_index(selection_);
    } else if (selection_ >= top_ + visible_rows()) {
        set_top_index(selection_ - visible_rows() + 1);
    }
    invalidate();
}

int ListBox::visible_rows() const {
    return std::max(1, rect().height() / item_height_);
}

void ListBox::set_top_index(int index) {
    // With 10 entries and 4 rows the top stays in 0 to 6; with fewer entries than rows it is
    // always 0.
    const int top = std::clamp(index, 0, std::max(0, count() - visible_rows()));
    if (top != top_) {
        top_ = top;
        invalidate();
    }
}

void ListBox::set_item_height(int height) {
    item_height_ = std::max(1, height);
    invalidate();
}

int ListBox::item_at(Point point) const {
    if (!client_rect().contains(point)) {
        return -1;
    }
    // Rows are item_height_ tall from the top edge, so y 40 with height 18 and top 2 gives entry
    // 4.
    const int index = top_ + point.y / item_height_;
    return valid(index) ? index : -1;
}

Rect ListBox::item_rect(int index) const {
    return Rect::from_xywh(0, (index - top_) * item_height_, rect().width(), item_height_);
}

std::optional<Color> ListBox::background() const {
    return look::kField;
}

void ListBox::draw_item(Canvas& canvas, int index, const Rect& rect, bool selected) {
    if (selected) {
        canvas.fill(rect, look::kSelection);
    }
    canvas.draw_text(item_text(index), rect.inflated(-3, 0), look::kFont,
                     selected ? look::kSelectedText : look::kText);
}

void ListBox::paint(Canvas& canvas) {
    // One row beyond the visible count is drawn to fill a partly shown last row.
    const int last = std::min(count(), top_ + visible_rows() + 1);
    for (int index = top_; index < last; ++index) {
        draw_item(canvas, index, item_rect(index), index == selection_);
    }
    canvas.frame(client_rect(), look::kEdge);
}

LResult ListBox::window_proc(uint32_t message, WParam wparam, LParam lparam) {
    switch (message) {
    case msg::left_button_down:
        select_by_user(item_at(point_of(lparam)));
        return 0;
    case msg::left_button_double_click:
        select_by_user(item_at(point_of(lparam)));
        if (selection_ >= 0) {
            notify::send(*this, notify::double_clicked);
        }
        return 0;
    case msg::mouse_wheel:
        // Each notch of 120 moves three entries, toward the start for a positive delta; integer
        // division drops a delta under one notch, so it scrolls nothing.
        set_top_index(top_ - high_word(wparam) / kWheelNotch * kWheelRows);
        return 0;
    case msg::key_down:
        on_key(static_cast<uint32_t>(wparam));
        return 0;
    default:
        return Window::window_proc(message, wparam, lparam);
    }
}

void ListBox::select_by_user(int index) {
    if (index >= 0 && index != selection_) {
        set_selection(index);
        notify::send(*this, notify::selection_changed);
    }
}

void ListBox::on_key(uint32_t key) {
    switch (key) {
    case vk::up:
        select_by_user(std::max(0, selection_ - 1));
        break;
    case vk::down:
        // With no entries this asks for -1, which select_by_user ignores; Up with nothing selected
        // picks entry 0.
        select_by_user(std::min(count() - 1, selection_ + 1));
        break;
    case vk::home:
        select_by_user(0);
        break;
    case vk::end:
        select_by_user(count() - 1);
        break;
    default:
        break;
    }
}

} // namespace platform
