#pragma once

#include "platform/gfx/Font.h"
#include "platform/window/Window.h"

namespace platform {

// A static text: its title drawn on one line in its rectangle, in a colour, font and alignment
// of its own, over its parent's face (or a background colour when one is set).
class Label : public Window {
public:
    bool make(Window* parent, std::u16string_view text, const Rect& rect,
              TextAlign align = TextAlign::left);
    void set_font(const Font& font);
    void set_color(Color color);
    void set_fill(std::optional<Color> fill);

    void paint(Canvas& canvas) override;
    std::optional<Color> background() const override { return fill_; }

private:
    Font font_;
    Color color_;
    TextAlign align_ = TextAlign::left;
    std::optional<Color> fill_;
};

} // namespace platform
