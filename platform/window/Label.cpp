/*
 * Label is a Window created with its text as title. Each setter stores a value and invalidates,
 * and paint draws the title over the client rectangle in the label's font, greyed when
 * enabled_in_tree() is false.
 */
#include "platform/window/Label.h"

#include "platform/gfx/Canvas.h"
#include "platform/window/ControlLook.h"

namespace platform {

bool Label::make(Window* parent, std::u16string_view text, const Rect& rect, TextAlign align) {
    font_ = look::kFont;
    color_ = look::kText;
    align_ = align;
    return create(parent, text, rect, true);
}

void Label::set_font(const Font& font) {
    font_ = font;
    invalidate();
}

void Label::set_color(Color color) {
    color_ = color;
    invalidate();
}

void Label::set_fill(std::optional<Color> fill) {
    fill_ = fill;
    invalidate();
}

void Label::paint(Canvas& canvas) {
    canvas.draw_text(title(), client_rect(), font_, enabled_in_tree() ? color_ : look::kGreyText,
                     {align_, true});
}

} // namespace platform
