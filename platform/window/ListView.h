#pragma once

#include "platform/window/Window.h"

#include <string>
#include <vector>

namespace platform {

// A report list: a header of columns over rows of cells, each row with a number of data, one
// row selected at a time. The rows scroll vertically (wheel, or the vertical scroll requests
// a scroll bar sends) and the columns horizontally when they are wider than the list
// (horizontal scroll requests, or the wheel with Shift). A click on a row selects it and tells
// the parent (notify::selection_changed); a double click tells notify::double_clicked.
// Subclasses draw the header and the cells themselves by overriding draw_header() and
// draw_cell().
class ListView : public Window {
public:
    static constexpr int kDefaultRowHeight = 18;
    static constexpr int kDefaultHeaderHeight = 20;

    struct Cell {
        int row = -1;
        int column = -1;
        friend bool operator==(const Cell&, const Cell&) = default;
    };

    bool make(Window* parent, int id, const Rect& rect);

    int add_column(std::u16string_view title, int width);
    // Removes every column (the rows stay, without cells).
    void clear_columns();
    int column_count() const { return static_cast<int>(columns_.size()); }
    int column_width(int column) const;
    void set_column_width(int column, int width);

    int insert_row(int index, std::u16string_view first_cell, intptr_t data = 0);
    int add_row(std::u16string_view first_cell, intptr_t data = 0) {
        return insert_row(-1, first_cell, data);
    }
    bool remove_row(int row);
    void clear_rows();
    int row_count() const { return static_cast<int>(rows_.size()); }
    bool set_cell(int row, int column, std::u16string_view text);
    std::u16string cell(int row, int column) const;
    intptr_t row_data(int row) const;
    bool set_row_data(int row, intptr_t data);

    int selected_row() const { return selected_; }
    void select_row(int row);

    int top_row() const { return top_; }
    void set_top_row(int row);
    // How far the columns are scrolled to the left, in pixels.
    int scroll_x() const { return scroll_x_; }
    void set_scroll_x(int x);
    int total_width() const;
    int header_height() const { return header_height_; }
    void set_header_height(int height);
    int row_height() const { return row_height_; }
    void set_row_height(int height);

    // The cell under a point in the list's coordinates: row -1 on the header or below the
    // rows, column -1 right of the last column.
    Cell cell_at(Point point) const;
    Rect cell_rect(int row, int column) const;
    Rect header_rect(int column) const;
    int visible_rows() const;

    virtual void draw_header(Canvas& canvas, int column, const Rect& rect);
    virtual void draw_cell(Canvas& canvas, int row, int column, const Rect& rect, bool selected);
    void paint(Canvas& canvas) override;
    bool accepts_focus() const override { return true; }
    std::optional<Color> background() const override;
    LResult window_proc(uint32_t message, WParam wparam, LParam lparam) override;

private:
    struct Column {
        std::u16string title;
        int width = 0;
    };
    struct Row {
        std::vector<std::u16string> cells;
        intptr_t data = 0;
    };

    int column_left(int column) const;
    void on_wheel(int delta);
    void on_scroll(bool horizontal, int code, int position);
    bool valid_row(int row) const { return row >= 0 && row < row_count(); }

    std::vector<Column> columns_;
    std::vector<Row> rows_;
    int selected_ = -1;
    int top_ = 0;
    int scroll_x_ = 0;
    int header_height_ = kDefaultHeaderHeight;
    int row_height_ = kDefaultRowHeight;
};

} // namespace platform
