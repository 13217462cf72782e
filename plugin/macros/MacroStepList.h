#pragma once

#include "platform/gfx/Bitmap.h"
#include "platform/window/ListView.h"

#include <map>

// The macro editor's step list: one row per pause, step or movement, each drawn with the
// picture its row value names (movement, pause, key or mouse button, and a press or release
// mark) before its text. A double click tells the parent through the list's notification.
class CMacroStepList : public platform::ListView {
public:
    static constexpr int kRowHeight = 22;

    bool Create(platform::Window& parent, int id, const platform::Rect& rect);

    void draw_header(platform::Canvas&, int, const platform::Rect&) override {}
    void draw_cell(platform::Canvas& canvas, int row, int column, const platform::Rect& rect,
                   bool selected) override;
    // Below the last row the list shows the rows' dark surface.
    std::optional<platform::Color> background() const override;

private:
    const platform::Bitmap& Picture(uint32_t number);

    std::map<uint32_t, platform::Bitmap> pictures_;
};
