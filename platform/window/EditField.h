#pragma once

#include "platform/gfx/Font.h"
#include "platform/window/Window.h"

#include <string>

namespace platform {

// A single-line edit field: a text with a caret and a selection, edited with the keyboard
// (characters, Backspace, Delete, arrows, Home and End, with Shift to select, Ctrl+A for all)
// and the mouse (a click puts the caret, a drag selects). It holds at most max_length UTF-16
// units: input that would go beyond is refused and the parent is told (notify::max_text). In
// digits-only mode it refuses every character but 0 to 9. Each change of the text tells the
// parent (notify::changed).
class EditField : public Window {
public:
    static constexpr size_t kDefaultMaxLength = 30000;

    bool make(Window* parent, int id, const Rect& rect);

    const std::u16string& text() const { return text_; }
    // Replaces the text (cut to the maximum length), puts the caret at its end and tells the
    // parent.
    void set_text(std::u16string_view text);
    size_t max_length() const { return max_length_; }
    void set_max_length(size_t length);
    void set_digits_only(bool digits_only) { digits_only_ = digits_only; }
    void set_colors(Color text, Color background);
    void set_font(const Font& font);

    // The selection runs from the anchor to the caret; both equal when nothing is selected.
    size_t caret() const { return caret_; }
    size_t anchor() const { return anchor_; }
    void select(size_t anchor, size_t caret);
    std::u16string selected_text() const;
    // Replaces the selection as if typed: false (and nothing changed) when refused.
    bool replace_selection(std::u16string_view text);

    void paint(Canvas& canvas) override;
    bool accepts_focus() const override { return true; }
    std::optional<Color> background() const override { return background_; }
    LResult window_proc(uint32_t message, WParam wparam, LParam lparam) override;

private:
    void on_key(uint32_t key);
    void on_character(char16_t character);
    void move_caret(size_t position, bool extend);
    void erase(bool forward);
    size_t position_at(int x) const;
    int text_x(size_t position) const;
    void keep_caret_visible();
    void changed();

    std::u16string text_;
    size_t caret_ = 0;
    size_t anchor_ = 0;
    size_t max_length_ = kDefaultMaxLength;
    bool digits_only_ = false;
    bool focused_ = false;
    bool selecting_ = false;
    int scroll_ = 0;
    Font font_;
    Color text_color_;
    Color background_;
};

} // namespace platform
