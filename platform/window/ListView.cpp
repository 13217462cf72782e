/*
 * Holds column titles and widths, rows of cell texts with per-row data, a selected row, a top row
 * and a horizontal pixel offset. The vertical position is kept through the shared rows:: helpers
 * and the horizontal offset through set_scroll_x(); each clamps and invalidates only on a change.
 * cell_at(), cell_rect() and header_rect() convert between client coordinates and cells using the
 * header height, row height, top row and scroll offset. Clicks select a row and notify the parent,
 * and the wheel and scroll messages move either axis.
 */
#include "platform/window/ListView.h"

#include "platform/gfx/Canvas.h"
#include "platform/window/ControlLook.h"
#include "platform/window/Input.h"
#include "platform/window/MessageNumbers.h"
#include "platform/window/Params.h"
#include "platform/window/RowScrolling.h"
#include "platform/window/ScrollBar.h"

#include <algorithm>

namespace platform {
namespace {

constexpr int kWheelNotch = 120;
constexpr int kWheelRows = 3;
// Pixels the columns move for one line of a horizontal scroll request.
constexpr int kScrollStep = 20;

} // namespace

bool ListView::make(Window* parent, int id, const Rect& rect) {
    set_id(id);
    return create(parent, u"", rect, true);
}

int ListView::add_column(std::u16string_view title, int width) {
    // Negative widths count as 0, and every existing row grows a cell for the new column.
    columns_.push_back({std::u16string(title), std::max(0, width)});
    for (Row& row : rows_) {
        row.cells.resize(columns_.size());
    }
    invalidate();
    return column_count() - 1;
}

int ListView::column_width(int column) const {
    return column >= 0 && column < column_count() ? columns_[column].width : 0;
}

void ListView::set_column_width(int column, int width) {
    if (column >= 0 && column < column_count()) {
        columns_[column].width = std::max(0, width);
        // A changed width changes the total width, so the offset is clamped again.
        set_scroll_x(scroll_x_);
        invalidate();
    }
}

int ListView::insert_row(int index, std::u16string_view first_cell, intptr_t data) {
    if (index < 0 || index > row_count()) {
        index = row_count();
    }
    // A row always gets at least one cell, so its first cell can be set even before any column
    // exists.
    Row row{std::vector<std::u16string>(std::max<size_t>(1, columns_.size())), data};
    row.cells[0] = first_cell;
    rows_.insert(rows_.begin() + index, std::move(row));
    selected_ = rows::selection_after_insert(selected_, index);
    invalidate();
    return index;
}

bool ListView::remove_row(int row) {
    if (!valid_row(row)) {
        return false;
    }
    rows_.erase(rows_.begin() + row);
    selected_ = rows::selection_after_remove(selected_, row);
    set_top_row(top_);
    invalidate();
    return true;
}

void ListView::clear_columns() {
    columns_.clear();
    // Rows keep their data but lose all cells until add_column() resizes them, so set_cell()
    // refuses every column meanwhile.
    for (Row& row : rows_) {
        row.cells.clear();
    }
    scroll_x_ = 0;
    invalidate();
}

void ListView::clear_rows() {
    rows_.clear();
    selected_ = -1;
    top_ = 0;
    invalidate();
}

bool ListView::set_cell(int row, int column, std::u16string_view text) {
    if (!valid_row(row) || column < 0 || column >= static_cast<int>(rows_[row].cells.size())) {
        return false;
    }
    rows_[row].cells[column] = text;
    invalidate();
    return true;
}

std::u16string ListView::cell(int row, int column) const {
    if (!valid_row(row) || column < 0 || column >= static_cast<int>(rows_[row].cells.size())) {
        return {};
    }
    return rows_[row].cells[column];
}

intptr_t ListView::row_data(int row) const {
    return valid_row(row) ? rows_[row].data : 0;
}

bool ListView::set_row_data(int row, intptr_t data) {
    if (!valid_row(row)) {
        return false;
    }
    rows_[row].data = data;
    return true;
}

void ListView::select_row(int row) {
    selected_ = valid_row(row) ? row : -1;
    set_top_row(rows::top_showing(top_, selected_, visible_rows()));
    invalidate();
}

int ListView::visible_rows() const {
    // Rows fit below the header band; height 200, header 20 and row height 18 give 10 rows.
    return std::max(1, (rect().height() - header_height_) / row_height_);
}

void ListView::set_top_row(int row) {
    const int top = rows::clamp_top(row, row_count(), visible_rows());
    if (top != top_) {
        top_ = top;
        invalidate();
    }
}

int ListView::total_width() const {
    return column_left(column_count());
}

void ListView::set_scroll_x(int x) {
    // Example: columns 400 pixels wide in a 300-pixel view allow an offset of 0 to 100; narrower
    // columns pin it at 0.
    const int scroll = std::clamp(x, 0, std::max(0, total_width() - rect().width()));
    if (scroll != scroll_x_) {
        scroll_x_ = scroll;
        invalidate();
    }
}

void ListView::set_header_height(int height) {
    header_height_ = std::max(0, height);
    invalidate();
}

void ListView::set_row_height(int height) {
    row_height_ = std::max(1, height);
    invalidate();
}

int ListView::column_left(int column) const {
    int left = 0;
    for (int i = 0; i < column && i < column_count(); ++i) {
        left += columns_[i].width;
    }
    return left;
}

ListView::Cell ListView::cell_at(Point point) const {
    if (!client_rect().contains(point)) {
        return {};
    }
    Cell cell;
    // A point in the header band leaves the row at Cell's default; a point below the last row
    // gives -1.
    if (point.y >= header_height_) {
        const int row = top_ + (point.y - header_height_) / row_height_;
        cell.row = valid_row(row) ? row : -1;
    }
    const int x = point.x + scroll_x_;
    // Widths 100 and 50 with offset 30: x 80 becomes 110, which lies inside column 1 (100 to 150).
    for (int column = 0, left = 0; column < column_count(); left += columns_[column++].width) {
        if (x >= left && x < left + columns_[column].width) {
            cell.column = column;
        }
    }
    return cell;
}

Rect ListView::cell_rect(int row, int column) const {
    return Rect::from_xywh(column_left(column) - scroll_x_,
                           header_height_ + (row - top_) * row_height_, column_width(column),
                           row_height_);
}

Rect ListView::header_rect(int column) const {
    return Rect::from_xywh(column_left(column) - scroll_x_, 0, column_width(column),
                           header_height_);
}

std::optional<Color> ListView::background() const {
    return look::kField;
}

void ListView::draw_header(Canvas& canvas, int column, const Rect& rect) {
    canvas.fill(rect, look::kFace);
    canvas.frame(rect, look::kEdge);
    canvas.draw_text(columns_[column].title, rect.inflated(-4, 0), look::kFont, look::kText);
}

void ListView::draw_cell(Canvas& canvas, int row, int column, const Rect& rect, bool selected) {
    if (selected) {
        canvas.fill(rect, look::kSelection);
    }
    canvas.draw_text(cell(row, column), rect.inflated(-4, 0), look::kFont,
                     selected ? look::kSelectedText : look::kText);
}

void ListView::paint(Canvas& canvas) {
    // One row beyond the visible count is drawn for a partly shown last row.
    const int last = std::min(row_count(), top_ + visible_rows() + 1);
    for (int column = 0; column < column_count(); ++column) {
        // Cells are clipped to start below the header band, so rows never paint over the titles,
        // which are drawn afterwards.
        Canvas::Saved rows(canvas);
        canvas.clip({0, header_height_, rect().width(), rect().height()});
        for (int row = top_; row < last; ++row) {
            draw_cell(canvas, row, column, cell_rect(row, column), row == selected_);
        }
    }
    for (int column = 0; column < column_count(); ++column) {
        draw_header(canvas, column, header_rect(column));
    }
    canvas.frame(client_rect(), look::kEdge);
}

LResult ListView::window_proc(uint32_t message, WParam wparam, LParam lparam) {
    switch (message) {
    case msg::left_button_down:
    case msg::left_button_double_click: {
        const Cell cell = cell_at(point_of(lparam));
        // A click on the row that is already selected changes nothing and sends no selection
        // notice.
        if (cell.row >= 0 && cell.row != selected_) {
            select_row(cell.row);
            notify::send(*this, notify::selection_changed);
        }
        // A double click notifies after any selection change, also on a row that was already
        // selected.
        if (cell.row >= 0 && message == msg::left_button_double_click) {
            notify::send(*this, notify::double_clicked);
        }
        return 0;
    }
    case msg::mouse_wheel:
        on_wheel(high_word(wparam));
        return 0;
    case msg::horizontal_scroll:
    case msg::vertical_scroll:
        on_scroll(message == msg::horizontal_scroll, low_word(wparam), high_word(wparam));
        return 0;
    default:
        return Window::window_proc(message, wparam, lparam);
    }
}

void ListView::on_wheel(int delta) {
    // With Shift held the wheel scrolls sideways 20 pixels per notch; otherwise it scrolls three
    // rows per notch, both opposite to the delta's sign.
    if (input::shift_held()) {
        set_scroll_x(scroll_x_ - delta / kWheelNotch * kScrollStep);
    } else {
        set_top_row(top_ - delta / kWheelNotch * kWheelRows);
    }
}

void ListView::on_scroll(bool horizontal, int code, int position) {
    const int current = horizontal ? scroll_x_ : top_;
    // A line is 20 pixels sideways or one row down, and a page is the view width or the visible
    // row count; scroll::apply derives the target from these, the current value, and the code and
    // position the message carried.
    const int line = horizontal ? kScrollStep : 1;
    const int page = horizontal ? rect().width() : visible_rows();
    const int target = scroll::apply(code, position, current, line, page);
    if (horizontal) {
        set_scroll_x(target);
    } else {
        set_top_row(target);
    }
}

} // namespace platform
