/*
 * A single-line text field. Its state is text_, a caret_ and an anchor_ that bound the selection
 * in either order, and a horizontal scroll_ in pixels. Keys, typed characters and mouse drags move
 * the caret through move_caret or edit through replace_selection. Every edit goes through
 * replace_selection, which enforces digits_only_ and max_length_, then calls changed() to scroll,
 * repaint and notify the parent. text_x maps a position to pixels by measuring the prefix, and
 * position_at inverts it by search.
 */
#include "platform/window/EditField.h"

#include "platform/gfx/Canvas.h"
#include "platform/window/ControlLook.h"
#include "platform/window/Input.h"
#include "platform/window/MessageNumbers.h"
#include "platform/window/Params.h"
#include "platform/window/VirtualKeys.h"

#include <algorithm>

namespace platform {
namespace {

// Space between the frame and the text.
constexpr int kPadding = 3;

} // namespace

bool EditField::make(Window* parent, int id, const Rect& rect) {
    set_id(id);
    font_ = look::kFont;
    text_color_ = look::kText;
    background_ = look::kField;
    return create(parent, u"", rect, true);
}

void EditField::set_text(std::u16string_view text) {
    // Longer text is cut to max_length_ without a max_text notification; caret and anchor both
    // land at the end, leaving no selection.
    text_ = text.substr(0, max_length_);
    caret_ = anchor_ = text_.size();
    changed();
}

void EditField::set_max_length(size_t length) {
    // Zero selects the default limit instead of a field that takes nothing.
    max_length_ = length == 0 ? kDefaultMaxLength : length;
}

void EditField::set_colors(Color text, Color background) {
    text_color_ = text;
    background_ = background;
    invalidate();
}

void EditField::set_font(const Font& font) {
    font_ = font;
    invalidate();
}

void EditField::select(size_t anchor, size_t caret) {
    // Both ends are clamped to the text; the anchor may lie after the caret, which makes a
    // backward selection.
    anchor_ = std::min(anchor, text_.size());
    caret_ = std::min(caret, text_.size());
    keep_caret_visible();
    invalidate();
}

std::u16string EditField::selected_text() const {
    // minmax orders the ends: anchor 5 and caret 2 give the characters at 2, 3 and 4.
    const auto [from, to] = std::minmax(anchor_, caret_);
    return text_.substr(from, to - from);
}

bool EditField::replace_selection(std::u16string_view text) {
    const auto [from, to] = std::minmax(anchor_, caret_);
    if (digits_only_ &&
        std::any_of(text.begin(), text.end(), [](char16_t c) { return c < u'0' || c > u'9'; })) {
        return false;
    }
    // This is the length after the edit: 10 characters, 3 of them selected, plus 2 inserted gives
    // 9. The subtraction cannot wrap, because the selection never exceeds the text.
    if (text_.size() - (to - from) + text.size() > max_length_) {
        notify::send(*this, notify::max_text);
        return false;
    }
    text_.replace(from, to - from, text);
    // The caret lands after the inserted text and the selection collapses.
    caret_ = anchor_ = from + text.size();
    changed();
    return true;
}

void EditField::changed() {
    keep_caret_visible();
    invalidate();
    notify::send(*this, notify::changed);
}

LResult EditField::window_proc(uint32_t message, WParam wparam, LParam lparam) {
    switch (message) {
    case msg::key_down:
        on_key(static_cast<uint32_t>(wparam));
        return 0;
    case msg::character:
        on_character(static_cast<char16_t>(wparam));
        return 0;
    case msg::left_button_down:
    case msg::left_button_double_click:
        // Shift-click extends from the existing anchor; a double-click is treated like a single
        // click.
        move_caret(position_at(point_of(lparam).x), input::shift_held());
        selecting_ = true;
        input::set_capture(this);
        return 0;
    case msg::mouse_move:
        if (selecting_) {
            move_caret(position_at(point_of(lparam).x), true);
        }
        return 0;
    case msg::left_button_up:
    // Losing the capture also ends a drag selection, so selecting_ never outlives it.
    case msg::capture_changed:
        if (selecting_) {
            selecting_ = false;
            input::release_capture();
        }
        return 0;
    case msg::set_focus:
    case msg::kill_focus:
        focused_ = message == msg::set_focus;
        invalidate();
        return 0;
    default:
        return Window::window_proc(message, wparam, lparam);
    }
}

void EditField::on_key(uint32_t key) {
    const bool shift = input::shift_held();
    switch (key) {
    case vk::left:
        // Arrows move from caret_, not from the selection's edge; without Shift they also collapse
        // the selection.
        move_caret(caret_ == 0 ? 0 : caret_ - 1, shift);
        break;
    case vk::right:
        move_caret(std::min(caret_ + 1, text_.size()), shift);
        break;
    case vk::home:
        move_caret(0, shift);
        break;
    case vk::end:
        move_caret(text_.size(), shift);
        break;
    case vk::del:
        erase(true);
        break;
    case vk::back:
        erase(false);
        break;
    default:
        // Control+A selects the whole text.
        if (key == vk::key_a && input::control_held()) {
            select(0, text_.size());
        }
        break;
    }
}

// Control characters (Backspace among them) are handled as keys.
void EditField::on_character(char16_t character) {
    // Characters below space, DEL, and anything typed with Control held insert nothing, so
    // shortcuts leave the text alone.
    if (character >= 0x20 && character != 0x7F && !input::control_held()) {
        replace_selection(std::u16string_view(&character, 1));
    }
}

void EditField::move_caret(size_t position, bool extend) {
    caret_ = position;
    if (!extend) {
        anchor_ = position;
    }
    keep_caret_visible();
    invalidate();
}

void EditField::erase(bool forward) {
    if (anchor_ == caret_) {
        // At the end (forward) or the start (backward) there is nothing to erase.
        if (forward ? caret_ == text_.size() : caret_ == 0) {
            return;
        }
        // With no selection, one character in the erase direction is selected and then replaced by
        // nothing: Backspace at caret 4 removes the character at 3.
        caret_ = forward ? caret_ + 1 : caret_ - 1;
    }
    replace_selection(u"");
}

int EditField::text_x(size_t position) const {
    // The result is in client coordinates: padding, minus scroll, plus the prefix width. With
    // padding 3, no scroll and a 20-pixel prefix, it gives 23.
    return kPadding - scroll_ +
           measure_text(std::u16string_view(text_).substr(0, position), font_).width;
}

// The caret position nearest to x: the boundary between characters closest to it.
size_t EditField::position_at(int x) const {
    // Each boundary is measured in turn, and only a strictly nearer one replaces the best, so ties
    // go to the earlier position.
    size_t best = 0;
    int best_distance = std::abs(text_x(0) - x);
    for (size_t position = 1; position <= text_.size(); ++position) {
        const int distance = std::abs(text_x(position) - x);
        if (distance < best_distance) {
            best = position;
            best_distance = distance;
        }
    }
    return best;
}

void EditField::keep_caret_visible() {
    const int x = text_x(caret_);
    const int width = rect().width() - 2 * kPadding;
    // With a 100-pixel-wide field, text may show between x 3 and 97; a caret at 110 raises scroll_
    // by 13, which puts it at 97.
    if (x < kPadding) {
        scroll_ -= kPadding - x;
    } else if (x > kPadding + width) {
        scroll_ += x - kPadding - width;
    }
    // Scrolling never goes left of the text's start.
    scroll_ = std::max(scroll_, 0);
}

void EditField::paint(Canvas& canvas) {
    const Rect all = client_rect();
    canvas.frame(all, focused_ ? look::kSelection : look::kEdge);
    Canvas::Saved saved(canvas);
    canvas.clip(all.inflated(-1, -1));
    // The line starts at the scrolled text origin and ends one pixel past the text.
    const Rect line{kPadding - scroll_, 0, text_x(text_.size()) + 1, all.bottom};
    canvas.draw_text(text_, line, font_, enabled_in_tree() ? text_color_ : look::kGreyText,
                     {TextAlign::left, false});
    const auto [from, to] = std::minmax(anchor_, caret_);
    if (from != to && focused_) {
        const Rect selection{text_x(from), 2, text_x(to), all.bottom - 2};
        Canvas::Saved inside(canvas);
        // The text is drawn again in the selected colour, clipped to the selection, so only the
        // selected characters change colour over the fill.
        canvas.clip(selection);
        canvas.fill(selection, look::kSelection);
        canvas.draw_text(text_, line, font_, look::kSelectedText, {TextAlign::left, false});
    }
    if (focused_) {
        const int x = text_x(caret_);
        // The caret is one pixel wide, stops 3 pixels short of the top and bottom, and shows only
        // while focused.
        canvas.fill({x, 3, x + 1, all.bottom - 3}, text_color_);
    }
}

} // namespace platform
