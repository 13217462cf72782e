/*
 * Paints a scroll bar from cells of one grid picture, leaving all scrolling behaviour to the
 * platform bar. window_proc records the pointer position and whether the left button is down, then
 * passes every message on. LookOf turns that state into a row of the grid for each part, and Cell
 * turns the row into a source rectangle. Without a grid the platform's own drawing is used.
 */
#include "ui/controls/SkinScrollBar.h"

#include "platform/gfx/Canvas.h"
#include "platform/window/MessageNumbers.h"
#include "platform/window/Params.h"

#include <algorithm>

namespace msg = platform::msg;
using platform::Rect;

void CSkinScrollBar::SetGrid(platform::Bitmap grid) {
    grid_ = std::move(grid);
    invalidate();
}

Rect CSkinScrollBar::Cell(Element element, Look look) const {
    // Cells are whole fractions of the grid: a 128 by 144 grid gives 16 by 16 cells, so the hover
    // thumb of a horizontal bar is at (112, 16).
    const int width = grid_.width() / kColumns;
    const int height = grid_.height() / kRows;
    const int column = static_cast<int>(element) + (vertical_ ? 0 : 4);
    return Rect::from_xywh(column * width, static_cast<int>(look) * height, width, height);
}

CSkinScrollBar::Look CSkinScrollBar::LookOf(const Rect& part) const {
    if (!enabled_in_tree()) {
        return Look::disabled;
    }
    if (!part.contains(pointer_)) {
        return Look::normal;
    }
    return pressed_ ? Look::pressed : Look::hover;
}

void CSkinScrollBar::paint(platform::Canvas& canvas) {
    if (grid_.is_empty()) {
        ScrollBar::paint(canvas);
        return;
    }
    // The track only ever uses the normal or disabled row.
    const Look track = enabled_in_tree() ? Look::normal : Look::disabled;
    canvas.stretch(grid_, Cell(Element::track, track), client_rect());
    canvas.stretch(grid_, Cell(Element::first_arrow, LookOf(first_arrow())), first_arrow());
    canvas.stretch(grid_, Cell(Element::second_arrow, LookOf(second_arrow())), second_arrow());
    if (!thumb().is_empty()) {
        DrawThumb(canvas, Cell(Element::thumb, LookOf(thumb())), thumb());
    }
}

void CSkinScrollBar::DrawThumb(platform::Canvas& canvas, const Rect& cell,
                               const Rect& place) const {
    const bool down = vertical_;
    const int cell_length = down ? cell.height() : cell.width();
    const int place_length = down ? place.height() : place.width();
    // Each end takes a third of the cell but at most half the place. A 16-pixel cell on a 40-pixel
    // thumb copies 0-5 and 11-16 to 0-5 and 35-40, and stretches 5-11 over 5-35.
    const int end = std::min(cell_length / 3, place_length / 2);
    auto slice = [&](int from, int to, int target_from, int target_to) {
        const Rect source = down ? Rect{cell.left, cell.top + from, cell.right, cell.top + to}
                                 : Rect{cell.left + from, cell.top, cell.left + to, cell.bottom};
        const Rect target =
            down ? Rect{place.left, place.top + target_from, place.right, place.top + target_to}
                 : Rect{place.left + target_from, place.top, place.left + target_to, place.bottom};
        canvas.stretch(grid_, source, target, true);
    };
    slice(0, end, 0, end);
    slice(end, cell_length - end, end, place_length - end);
    slice(cell_length - end, cell_length, place_length - end, place_length);
}

platform::LResult CSkinScrollBar::window_proc(uint32_t message, platform::WParam wparam,
                                              platform::LParam lparam) {
    switch (message) {
    case msg::mouse_move:
        pointer_ = platform::point_of(lparam);
        invalidate();
        break;
    case msg::mouse_leave:
        // A point off the bar, so no part shows hover.
        pointer_ = {-1, -1};
        invalidate();
        break;
    case msg::left_button_down:
    case msg::left_button_double_click:
        pointer_ = platform::point_of(lparam);
        pressed_ = true;
        invalidate();
        break;
    case msg::left_button_up:
    case msg::capture_changed:
        // Losing the capture also ends the pressed look.
        pressed_ = false;
        invalidate();
        break;
    default:
        break;
    }
    return ScrollBar::window_proc(message, wparam, lparam);
}
