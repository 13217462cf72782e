/*
 * Extends the list view with a skinned header, cell selection, in-place editing and function
 * drops. AddColumn keeps each title in titles_, and draw_header hands it to header_. A click
 * selects one cell and tells the parent at once, while the outline is drawn only after
 * kOutlineTimer fires and paint sees outline_shown_. BeginEdit opens a CellEditor child over the
 * cell. Enter or Escape there posts a private message back to the list, so the edit ends in
 * window_proc through EndEdit. Right-button presses and releases, and committed edits, go to the
 * notification window rather than the parent.
 */
#include "ui/controls/XListCtrlEx.h"

#include "platform/gfx/Canvas.h"
#include "platform/window/Input.h"
#include "platform/window/MessageNumbers.h"
#include "platform/window/Params.h"
#include "platform/window/VirtualKeys.h"
#include "suite/Messages.h"
#include "ui/controls/ControlColors.h"
#include "ui/skin/RangeDropTarget.h"
#include "ui/skin/SkinContext.h"

#include <functional>

namespace msg = platform::msg;
using platform::LParam;
using platform::WParam;

namespace {

// Shared by cell drawing and the editor, so the edited text shows as the cell does.
const platform::Font kCellFont{u"Meiryo UI", 14, 400};
// Posted by the cell editor so that it is closed after the key that ended it was handled.
constexpr uint32_t kEndEditDiscard = 0x7F0;
constexpr uint32_t kEndEditCommit = 0x7F1;

} // namespace

// The cell's edit field: Enter and Escape end the edit, a space is swallowed.
class CXListCtrlEx::CellEditor final : public platform::EditField {
public:
    // end receives true for Enter and false for Escape.
    explicit CellEditor(std::function<void(bool)> end) : end_(std::move(end)) {}
    platform::LResult window_proc(uint32_t message, WParam wparam, LParam lparam) override {
        // Only key-down messages are filtered; every other message reaches the base edit field
        // unchanged.
        if (message == msg::key_down &&
            (wparam == platform::vk::enter || wparam == platform::vk::escape)) {
            end_(wparam == platform::vk::enter);
            return 0;
        }
        if (message == msg::key_down && wparam == platform::vk::space) {
            return 0;
        }
        return EditField::window_proc(message, wparam, lparam);
    }

private:
    std::function<void(bool)> end_;
};

CXListCtrlEx::CXListCtrlEx() = default;

// The editor is a child window of the list, so it is dropped before the list's own window is
// destroyed.
CXListCtrlEx::~CXListCtrlEx() {
    editor_.reset();
    destroy();
}

platform::EditField* CXListCtrlEx::Editor() {
    return editor_.get();
}

void CXListCtrlEx::SetDropRange(int32_t minimum, int32_t maximum) {
    // Only the drop handler is given; entering and leaving the list report nothing. A drop of 12
    // posts WM_FUNC_DROP with wparam 12 and the list's identifier as lparam.
    RangeDropTarget::Handlers handlers{{}, {}, [this](int32_t value) {
                                           if (parent() != nullptr) {
                                               parent()->post(suite::WM_FUNC_DROP,
                                                              static_cast<WParam>(value), id());
                                           }
                                       }};
    drop_target_ = std::make_unique<RangeDropTarget>(minimum, maximum, std::move(handlers));
    platform::register_drop_target(*this, drop_target_.get());
}

int CXListCtrlEx::AddColumn(std::u16string_view title, int width) {
    const int column = add_column(title, width);
    // Resizing to the column count keeps every index add_column returns in range, e.g. the first
    // column gives index 0 and size 1.
    titles_.resize(static_cast<size_t>(column_count()));
    titles_[static_cast<size_t>(column)] = std::u16string(title);
    return column;
}

void CXListCtrlEx::draw_header(platform::Canvas& canvas, int column, const platform::Rect& rect) {
    const auto index = static_cast<size_t>(column);
    // A column with no stored title is drawn with an empty one.
    header_.Draw(canvas, index < titles_.size() ? titles_[index] : std::u16string(), rect);
}

void CXListCtrlEx::draw_cell(platform::Canvas& canvas, int row, int column,
                             const platform::Rect& rect, bool selected) {
    // Selection wins over striping; otherwise row 0 takes kRow, row 1 kRowAlternate, row 2 kRow
    // again.
    canvas.fill(rect, selected ? control_colors::kSelectedRow
                               : (row % 2 ? control_colors::kRowAlternate : control_colors::kRow));
    canvas.draw_text(cell(row, column), rect.inflated(-4, 0), kCellFont, control_colors::kText);
}

void CXListCtrlEx::paint(platform::Canvas& canvas) {
    // The outline is framed after the base painting so the rows do not cover it.
    ListView::paint(canvas);
    if (outline_shown_ && selected_cell_.row >= 0) {
        canvas.frame(cell_rect(selected_cell_.row, selected_cell_.column), control_colors::kMarker);
    }
}

platform::LResult CXListCtrlEx::window_proc(uint32_t message, WParam wparam, LParam lparam) {
    switch (message) {
    case msg::left_button_down:
    case msg::left_button_double_click:
        // The base view still gets the press after the cell is selected.
        OnLeftDown(platform::point_of(lparam));
        return ListView::window_proc(message, wparam, lparam);
    case msg::right_button_down:
        NotifyRow(kRightPressed, platform::point_of(lparam));
        return 0;
    case msg::right_button_up:
        NotifyRow(kRightReleased, platform::point_of(lparam));
        return 0;
    case kEndEditDiscard:
    case kEndEditCommit:
        EndEdit(message == kEndEditCommit);
        return 0;
    case msg::timer:
        if (wparam == kOutlineTimer) {
            // Killed at once, so the timer fires a single time per selection.
            kill_timer(kOutlineTimer);
            outline_shown_ = true;
            invalidate();
            return 0;
        }
        return ListView::window_proc(message, wparam, lparam);
    default:
        return ListView::window_proc(message, wparam, lparam);
    }
}

void CXListCtrlEx::OnLeftDown(platform::Point point) {
    const Cell cell = cell_at(point);
    // Clicks below the last row or outside any cell select nothing.
    if (cell.row < 0 || cell.row >= row_count() || cell.column < 0) {
        return;
    }
    if (toggle_selection_ && cell == selected_cell_) {
        SelectCell({});
        return;
    }
    SelectCell(cell);
}

void CXListCtrlEx::SetSelectedCell(Cell cell) {
    selected_cell_ = cell;
    // Unlike SelectCell, the outline shows at once: no timer, no message.
    outline_shown_ = cell.row >= 0;
    invalidate();
}

void CXListCtrlEx::SelectCell(Cell cell) {
    selected_cell_ = cell;
    // The outline stays hidden until kOutlineTimer fires kOutlineDelayMs later. A cleared cell
    // starts no timer, so it never gets one.
    outline_shown_ = false;
    invalidate();
    if (cell.row >= 0) {
        set_timer(kOutlineTimer, kOutlineDelayMs);
    }
    if (parent() != nullptr) {
        // Sent rather than posted, so the parent handles the selection before the click reaches
        // the base view.
        parent()->send(kCellSelected, static_cast<WParam>(cell.row), cell.column);
    }
}

void CXListCtrlEx::NotifyRow(uint32_t message, platform::Point point) {
    const int row = cell_at(point).row;
    // Presses away from any row, giving a negative row, are not reported.
    if (notify_ != nullptr && row >= 0) {
        notify_->send(message, static_cast<WParam>(row), 0);
    }
}

void CXListCtrlEx::BeginEdit(int row, int column) {
    // Any edit still open is dropped before the new one starts.
    EndEdit(false);
    editor_ = std::make_unique<CellEditor>(
        [this](bool commit) { post(commit ? kEndEditCommit : kEndEditDiscard); });
    edit_cell_ = {row, column};
    // The field is a child of the list with identifier 0, placed over the cell.
    editor_->make(this, 0, cell_rect(row, column));
    editor_->set_font(kCellFont);
    editor_->set_text(cell(row, column));
    platform::input::set_focus(editor_.get());
}

void CXListCtrlEx::EndEdit(bool commit) {
    if (!editor_) {
        return;
    }
    // Text and cell are copied out first, because reset destroys the editor.
    const std::u16string text = editor_->text();
    const Cell cell = edit_cell_;
    editor_.reset();
    platform::input::set_focus(this);
    // this-> is needed because the local cell hides the member function. An edit that leaves the
    // text unchanged stores nothing and notifies no one.
    if (commit && text != this->cell(cell.row, cell.column)) {
        set_cell(cell.row, cell.column, text);
        if (notify_ != nullptr) {
            notify_->send(kCellEdited, static_cast<WParam>(cell.row), cell.column);
        }
    }
}
