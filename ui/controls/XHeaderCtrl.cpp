/*
 * Paints one header column: its face picture stretched over the column, or a flat colour when no
 * face is set, then a separator and the title.
 */
#include "ui/controls/XHeaderCtrl.h"

#include "platform/gfx/Canvas.h"
#include "ui/controls/ControlColors.h"

void CXHeaderCtrl::Draw(platform::Canvas& canvas, std::u16string_view title,
                        const platform::Rect& rect) const {
    if (face_.is_empty()) {
        canvas.fill(rect, control_colors::kHeader);
    } else {
        canvas.stretch(face_, face_.bounds(), rect);
    }
    // One pixel wide at the column's right edge, stopping 3 pixels short of the top and bottom.
    canvas.fill({rect.right - 1, rect.top + 3, rect.right, rect.bottom - 3},
                control_colors::kSeparator);
    canvas.draw_text(title, rect.inflated(-6, 0), font_, control_colors::kMutedText);
}
