#pragma once

#include "platform/gfx/Bitmap.h"
#include "platform/window/ScrollBar.h"

// A scroll bar drawn from a grid picture: eight columns as wide as the bar is thick (first
// arrow, second arrow, track and thumb of a vertical bar, then the same of a horizontal bar) and
// nine rows of equal height, of which the first four are the normal, hover, pressed and
// disabled looks. Arrows and track are stretched to their place; the thumb keeps the ends of
// its cell and stretches only its middle.
class CSkinScrollBar : public platform::ScrollBar {
public:
    static constexpr int kColumns = 8;
    static constexpr int kRows = 9;
    enum class Look { normal, hover, pressed, disabled };

    explicit CSkinScrollBar(Orientation orientation)
        : ScrollBar(orientation), vertical_(orientation == Orientation::vertical) {}
    void SetGrid(platform::Bitmap grid);

    void paint(platform::Canvas& canvas) override;
    platform::LResult window_proc(uint32_t message, platform::WParam wparam,
                                  platform::LParam lparam) override;

private:
    enum class Element { first_arrow, second_arrow, track, thumb };

    platform::Rect Cell(Element element, Look look) const;
    Look LookOf(const platform::Rect& part) const;
    void DrawThumb(platform::Canvas& canvas, const platform::Rect& cell,
                   const platform::Rect& place) const;

    bool vertical_;
    platform::Bitmap grid_;
    platform::Point pointer_{-1, -1};
    bool pressed_ = false;
};
