/*
 * Implements a pop-up list of skinned entries. Popup sizes and shows the window and adds a scroll
 * bar when there are more entries than the visible row limit. paint draws rows starting at top_,
 * and window_proc maps pointer messages to an entry through EntryAt. Moving onto an entry makes it
 * hot and opens its submenu, while clicks, double clicks and right clicks post the owner's message
 * numbers through Notify. The scroll position top_ is shared by painting, hit testing and the
 * scroll bar, and ScrollTo keeps it in range.
 */
#include "ui/controls/BtnMenu.h"

#include "platform/gfx/Canvas.h"
#include "platform/window/MessageNumbers.h"
#include "platform/window/Params.h"
#include "ui/controls/ControlColors.h"
#include "ui/skin/UiModule.h"

#include <algorithm>

namespace msg = platform::msg;
using platform::Rect;

namespace {

constexpr int kDefaultWidth = 160;
constexpr int kScrollBarWidth = 12;
constexpr int kFontHeight = 13;
constexpr int kFontWeight = 400;

} // namespace

// The font face stays empty until Popup looks it up in the module's strings.
CBtnMenu::CBtnMenu() : font_{u"", kFontHeight, kFontWeight} {}

CBtnMenu::~CBtnMenu() {
    destroy();
}

void CBtnMenu::SetPictures(platform::Bitmap normal, platform::Bitmap over, platform::Bitmap down) {
    normal_ = std::move(normal);
    over_ = std::move(over);
    down_ = std::move(down);
}

void CBtnMenu::SetMessages(uint32_t click, uint32_t double_click, uint32_t right_click) {
    click_ = click;
    double_click_ = double_click;
    right_click_ = right_click;
}

// With 20 entries and a limit of 12 this gives 12 rows; with 5 entries it gives 5.
int CBtnMenu::VisibleRows() const {
    return std::min(EntryCount(), max_visible_);
}

// The height is the visible row count times the entry height: 20 entries of 16 pixels with 12
// visible give 192. The window is created only on the first popup; later popups reuse it and just
// move and show it. The scroll bar is made only when entries exceed max_visible_, and it takes the
// right-hand 12 pixels.
bool CBtnMenu::Popup(platform::Window* parent, platform::Point at, int id) {
    set_id(id);
    const int width = normal_.is_empty() ? kDefaultWidth : normal_.width();
    // A child window is placed in its parent's client coordinates, so the screen point is
    // converted; without a parent the screen point is used as it is.
    const platform::Point place = parent ? parent->to_client(at) : at;
    const Rect rect = Rect::from_xywh(place.x, place.y, width, VisibleRows() * entry_height_);
    if (!alive() && !create(parent, u"", rect, true)) {
        return false;
    }
    font_.face = ModuleOf(*this).strings.Lookup(u"GLOBAL", u"FONT");
    set_rect(rect);
    show(true);
    if (EntryCount() > max_visible_) {
        bar_ = std::make_unique<CSkinScrollBar>(CSkinScrollBar::Orientation::vertical);
        bar_->make(this, 1, {width - kScrollBarWidth, 0, width, rect.height()});
        bar_->SetGrid(grid_);
        // The range runs from the first entry to the last, with a page of max_visible_ rows.
        bar_->set_range(0, EntryCount() - 1, max_visible_);
    }
    return true;
}

// The list area leaves out the scroll bar strip when there is one.
int CBtnMenu::ListWidth() const {
    return rect().width() - (bar_ ? kScrollBarWidth : 0);
}

// Rows are placed relative to top_: with top_ 3 and height 16, entry 5 sits at y 32, and entries
// above top_ get a negative y.
Rect CBtnMenu::EntryRect(int index) const {
    return Rect::from_xywh(0, (index - top_) * entry_height_, ListWidth(), entry_height_);
}

// Returns -1 for points outside the list's width, above it, or below the last visible row. For
// example, y 40 with height 16 and top_ 2 gives entry 4.
int CBtnMenu::EntryAt(platform::Point point) const {
    if (point.x < 0 || point.x >= ListWidth() || point.y < 0) {
        return -1;
    }
    const int index = top_ + point.y / entry_height_;
    return index < EntryCount() && index < top_ + VisibleRows() ? index : -1;
}

void CBtnMenu::ScrollTo(int top) {
    // The clamp keeps the last page full: 20 entries with 12 visible allow a top of 0 through 8.
    // When all entries fit, the upper bound is 0.
    top_ = std::clamp(top, 0, std::max(0, EntryCount() - VisibleRows()));
    if (bar_) {
        bar_->set_position(top_);
    }
    invalidate();
}

void CBtnMenu::paint(platform::Canvas& canvas) {
    const int last = std::min(EntryCount(), top_ + VisibleRows());
    for (int index = top_; index < last; ++index) {
        const Entry& entry = entries_[static_cast<size_t>(index)];
        const Rect place = EntryRect(index);
        // An inactive entry under the pointer is painted like a normal one, and the pressed
        // picture appears only while the button is down on the active hot row. A missing picture
        // falls back to a flat surface fill.
        const bool hot = index == hot_ && entry.active;
        const platform::Bitmap& face = hot ? (pressed_ ? down_ : over_) : normal_;
        if (face.is_empty()) {
            canvas.fill(place, control_colors::kSurface);
        } else {
            canvas.stretch(face, face.bounds(), place);
        }
        // An entry with a submenu gets a right-pointing triangle after its text.
        const std::u16string text = entry.submenu ? entry.text + u"  \u25B8" : entry.text;
        canvas.draw_text(text, place.inflated(-6, 0), font_,
                         entry.active ? control_colors::kText : control_colors::kInactiveText);
    }
}

void CBtnMenu::SetHot(int index) {
    if (index != hot_) {
        hot_ = index;
        invalidate();
    }
}

// Does nothing when there is no entry, the message number is unset (0) or the entry is inactive.
// Otherwise it posts the menu id with the index, and the code with the entry's value, packed into
// the two parameters.
void CBtnMenu::Notify(uint32_t message, int index, uint16_t code) {
    if (index < 0 || message == 0 || !entries_[static_cast<size_t>(index)].active) {
        return;
    }
    platform::Window* target = owner_ ? owner_ : parent();
    if (target != nullptr) {
        const int value = entries_[static_cast<size_t>(index)].value;
        target->post(message, platform::pack_wparam(id(), index),
                     platform::pack_words(code, value));
    }
}

void CBtnMenu::OpenSubmenu(int index) {
    CBtnMenu* submenu = entries_[static_cast<size_t>(index)].submenu;
    if (submenu == nullptr || !entries_[static_cast<size_t>(index)].active) {
        return;
    }
    // The entry's rectangle is moved to screen coordinates, and the submenu pops up without a
    // parent at its top-right corner, so it opens beside the entry. The submenu reports to the
    // same window as this menu and uses the same id.
    const Rect place = EntryRect(index).translated(screen_rect().top_left());
    submenu->SetOwner(owner_ ? owner_ : parent());
    submenu->Popup(nullptr, {place.right, place.top}, id());
}

void CBtnMenu::OnScroll(int code, int position) {
    // scroll::apply works out the new top from the scroll code with a line step of 1 and a page of
    // VisibleRows; ScrollTo then clamps it.
    ScrollTo(platform::scroll::apply(code, position, top_, 1, VisibleRows()));
}

platform::LResult CBtnMenu::window_proc(uint32_t message, platform::WParam wparam,
                                        platform::LParam lparam) {
    // The entry under the pointer is worked out from lparam for every message, but only the
    // pointer cases use it.
    const int under = EntryAt(platform::point_of(lparam));
    switch (message) {
    case msg::mouse_move:
        // A submenu opens only when the pointer moves onto a different entry, not on every move
        // within the same one.
        if (under != hot_ && under >= 0) {
            OpenSubmenu(under);
        }
        SetHot(under);
        return 0;
    case msg::mouse_leave:
        SetHot(-1);
        return 0;
    case msg::left_button_down:
        pressed_ = true;
        invalidate();
        return 0;
    case msg::left_button_up:
        pressed_ = false;
        invalidate();
        // The click goes to the entry under the pointer at release, which can differ from the
        // entry that was pressed.
        Notify(click_, under, 0);
        return 0;
    case msg::left_button_double_click:
        Notify(double_click_, under, kDoubleClickCode);
        return 0;
    case msg::right_button_up:
        Notify(right_click_, under, kRightClickCode);
        return 0;
    case msg::mouse_wheel:
        // A wheel turn away from the user (positive delta) scrolls up one row; any other turn
        // scrolls down one row.
        ScrollTo(top_ + (platform::high_word(wparam) > 0 ? -1 : 1));
        return 0;
    case msg::vertical_scroll:
        OnScroll(platform::low_word(wparam), platform::high_word(wparam));
        return 0;
    default:
        return Window::window_proc(message, wparam, lparam);
    }
}
