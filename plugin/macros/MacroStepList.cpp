/*
 * Draws the macro editor's step list with one column and no header. Each row's data holds two
 * picture numbers, which draw_cell shows as icons before the row's text. Each picture is loaded
 * only once.
 */
#include "plugin/macros/MacroStepList.h"

#include "platform/base/Format.h"
#include "platform/gfx/Canvas.h"
#include "plugin/PluginPictures.h"
#include "ui/controls/ControlColors.h"

namespace {

constexpr int kIconSize = 16;
const platform::Font kRowFont{u"Meiryo UI", 14, 400};

} // namespace

bool CMacroStepList::Create(platform::Window& parent, int id, const platform::Rect& rect) {
    if (!make(&parent, id, rect)) {
        return false;
    }
    set_header_height(0);
    set_row_height(kRowHeight);
    add_column(u"", rect.width() - 2);
    return true;
}

// Pictures are keyed by number and loaded from res/<number>.bmp on first use; the result is kept
// even when it is an empty bitmap.
const platform::Bitmap& CMacroStepList::Picture(uint32_t number) {
    auto found = pictures_.find(number);
    if (found == pictures_.end()) {
        const auto file = platform::format(u"res/%d.bmp", number);
        found = pictures_.emplace(number, LoadPluginPicture(*this, file)).first;
    }
    return found->second;
}

void CMacroStepList::draw_cell(platform::Canvas& canvas, int row, int, const platform::Rect& rect,
                               bool selected) {
    canvas.fill(rect, selected ? control_colors::kSelectedRow
                               : (row % 2 ? control_colors::kRowAlternate : control_colors::kRow));
    const auto kind = static_cast<uint32_t>(row_data(row));
    int left = rect.left + 4;
    // The low 16 bits are drawn first, then the high 16. A number of 0 draws nothing but still
    // takes its slot, so the text starts at the same column in every row.
    for (const uint32_t number : {kind & 0xFFFF, kind >> 16}) {
        const platform::Bitmap* picture = number != 0 ? &Picture(number) : nullptr;
        if (picture != nullptr && !picture->is_empty()) {
            // Centres the icon: in a 22-pixel row it starts 3 pixels down.
            const int top = rect.top + (rect.height() - kIconSize) / 2;
            canvas.stretch(*picture, picture->bounds(),
                           platform::Rect::from_xywh(left, top, kIconSize, kIconSize), true);
        }
        left += kIconSize + 4;
    }
    canvas.draw_text(cell(row, 0), {left + 2, rect.top, rect.right - 2, rect.bottom}, kRowFont,
                     control_colors::kText);
}

std::optional<platform::Color> CMacroStepList::background() const {
    return control_colors::kRow;
}
