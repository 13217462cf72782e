/*
 * Extends the platform list box with owner drawing, a pointer highlight and in-place editing.
 * Mouse moves set the highlighted entry, which draw_item paints and the press and release handlers
 * report to the parent. Right-button releases are handled here and never reach the base list box.
 * BeginEdit opens a child edit field over an entry and gives it the focus, and when the list box
 * gets the focus back EndEdit writes the field's text into the list.
 */
#include "ui/controls/ListBoxEx.h"

#include "platform/gfx/Canvas.h"
#include "platform/window/Input.h"
#include "platform/window/MessageNumbers.h"
#include "platform/window/Params.h"
#include "ui/controls/ControlColors.h"

namespace msg = platform::msg;
using platform::LParam;
using platform::WParam;

CListBoxEx::CListBoxEx() = default;

CListBoxEx::~CListBoxEx() {
    // The edit field is a child of this window, so it is destroyed first; resetting it stores none
    // of its text.
    editor_.reset();
    destroy();
}

void CListBoxEx::SetBackgroundPicture(platform::Bitmap picture) {
    background_ = std::move(picture);
    invalidate();
}

void CListBoxEx::paint(platform::Canvas& canvas) {
    // Rows past the picture's height lie on the picture's own surface colour.
    canvas.fill(client_rect(), control_colors::kSurface);
    canvas.copy(background_, {0, 0});
    ListBox::paint(canvas);
}

void CListBoxEx::draw_item(platform::Canvas& canvas, int index, const platform::Rect& rect,
                           bool selected) {
    if (selected || index == hot_) {
        canvas.fill(rect, selected ? control_colors::kAccent : control_colors::kHighlight);
    }
    // The text is inset four pixels on each side, and a row that is neither selected nor
    // highlighted gets no fill, so whatever paint put under it stays visible.
    canvas.draw_text(item_text(index), rect.inflated(-4, 0), font_, control_colors::kText);
}

platform::LResult CListBoxEx::window_proc(uint32_t message, WParam wparam, LParam lparam) {
    switch (message) {
    case msg::mouse_move:
        // The base list box never sees mouse moves, so a move only changes the highlighted entry
        // and repaints when it differs.
        SetHot(item_at(platform::point_of(lparam)));
        return 0;
    case msg::mouse_leave:
        SetHot(-1);
        return 0;
    case msg::right_button_up:
        OnRightUp(platform::point_of(lparam));
        return 0;
    case msg::left_button_down:
    case msg::left_button_double_click:
        // The press is reported before the base list box handles it, so selection() is the one
        // from before this press.
        OnLeftDown(lparam);
        return ListBox::window_proc(message, wparam, lparam);
    case msg::left_button_up:
        OnLeftUp();
        return ListBox::window_proc(message, wparam, lparam);
    case msg::set_focus:
        // Focus coming back from the edit field commits the edit.
        EndEdit();
        return ListBox::window_proc(message, wparam, lparam);
    default:
        return ListBox::window_proc(message, wparam, lparam);
    }
}

void CListBoxEx::SetHot(int index) {
    if (index != hot_) {
        hot_ = index;
        invalidate();
    }
}

void CListBoxEx::OnRightUp(platform::Point point) {
    const int index = item_at(point);
    if (!right_click_select_ || index < 0) {
        return;
    }
    set_selection(index);
    if (notify_ != nullptr) {
        const intptr_t data = item_data(index);
        // Entries whose data is -1 are still selected but not reported; the parent, by contrast,
        // always gets 0 as data.
        if (data != -1) {
            notify_->post(kRightSelected, static_cast<WParam>(index), data);
        }
    } else if (parent() != nullptr) {
        parent()->post(kRightSelected, static_cast<WParam>(index), 0);
    }
}

void CListBoxEx::OnLeftDown(LParam) {
    if (hot_ >= 0 && parent() != nullptr) {
        parent()->post(kLeftPressed, platform::pack_wparam(hot_, selection()),
                       static_cast<LParam>(handle().value));
    }
}

void CListBoxEx::OnLeftUp() {
    if (hot_ >= 0 && parent() != nullptr) {
        parent()->post(kLeftReleased, static_cast<WParam>(hot_),
                       static_cast<LParam>(handle().value));
    }
}

void CListBoxEx::BeginEdit(int index) {
    // Commits any edit still open, so only one field exists at a time.
    EndEdit();
    editor_ = std::make_unique<platform::EditField>();
    const platform::Rect place =
        index >= 0 && index < count()
            ? item_rect(index)
            : platform::Rect::from_xywh(0, 0, rect().width(), item_height());
    editor_->make(this, 0, place);
    editor_->set_font(font_);
    editor_->set_text(item_text(index));
    edit_index_ = index;
    platform::input::set_focus(editor_.get());
}

void CListBoxEx::EndEdit() {
    if (!editor_) {
        return;
    }
    // Text and data are read before the entry is removed and the field dropped; editing entry 2
    // removes it and inserts the new text at 2 with its old data, while an appended entry gets
    // data 0.
    const std::u16string text = editor_->text();
    const bool replaces = edit_index_ >= 0 && edit_index_ < count();
    const intptr_t data = replaces ? item_data(edit_index_) : 0;
    if (replaces) {
        remove_item(edit_index_);
    }
    insert_item(replaces ? edit_index_ : -1, text, data);
    editor_.reset();
    edit_index_ = -1;
}
