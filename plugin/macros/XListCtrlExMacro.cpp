/*
 * Shows the macro library as a grid of kColumns columns, one macro per cell, with its picture
 * centred above its name. SetItems keeps the items and builds one list row for each kColumns
 * items. draw_cell and IndexOf map a cell back to its item as row * kColumns + column. A button
 * press on a macro records the pressed index and arms kHoldTimer, and a release cancels it. If the
 * timer fires first, StartDrag hands the drag text and a picture of the name to the platform's
 * drag.
 */
#include "plugin/macros/XListCtrlExMacro.h"

#include "platform/base/Format.h"
#include "platform/gfx/Canvas.h"
#include "platform/window/DragDrop.h"
#include "platform/window/MessageNumbers.h"
#include "platform/window/Params.h"
#include "ui/controls/ControlColors.h"

namespace msg = platform::msg;

namespace {

constexpr int kRowHeight = 74;
constexpr int kIconSize = 40;
constexpr int kNameHeight = 20;
const platform::Font kNameFont{u"Meiryo UI", 13, 400};
// The drag shows the macro's name.
const platform::Font kDragFont{u"Meiryo UI", 20, 600};

} // namespace

CXListCtrlExMacro::CXListCtrlExMacro() {
    SetToggleSelection(true);
}

bool CXListCtrlExMacro::Create(platform::Window& parent, int id, const platform::Rect& rect) {
    if (!make(&parent, id, rect)) {
        return false;
    }
    set_header_height(0);
    set_row_height(kRowHeight);
    // Integer division: a width of 403 gives four columns of 100 pixels and leaves 3 pixels
    // unused.
    const int width = rect.width() / kColumns;
    for (int column = 0; column < kColumns; ++column) {
        AddColumn(u"", width);
    }
    return true;
}

void CXListCtrlExMacro::SetItems(std::vector<Item> items) {
    items_ = std::move(items);
    clear_rows();
    // The count rounds up so that a partial last row still appears. For example, 9 items make 3
    // rows, the last holding one macro and three blank cells.
    const int rows = (ItemCount() + kColumns - 1) / kColumns;
    for (int row = 0; row < rows; ++row) {
        add_row(u"", row + 1);
        for (int column = 0; column < kColumns; ++column) {
            const int index = row * kColumns + column;
            // Cells past the last item get empty text. IndexOf returns -1 for them, so draw_cell
            // paints them as plain background.
            set_cell(row, column, index < ItemCount() ? items_[index].name : u"");
        }
    }
    invalidate();
}

int CXListCtrlExMacro::IndexOf(Cell cell) const {
    const int index = cell.row * kColumns + cell.column;
    // A negative row or column gives -1, and so does an index past the last item. For example, row
    // 2, column 1 with 9 items gives index 9, which becomes -1.
    return cell.row >= 0 && cell.column >= 0 && index < ItemCount() ? index : -1;
}

std::u16string CXListCtrlExMacro::DragText(int index) {
    // For example, index 5 gives 0x200 + 5 = 517, sent as the text "517".
    return platform::format(u"%d", kFirstMacroCode + index);
}

void CXListCtrlExMacro::draw_cell(platform::Canvas& canvas, int row, int column,
                                  const platform::Rect& rect, bool) {
    // Selection is judged from SelectedCell; the bool the base class passes is not used here.
    const bool selected = SelectedCell() == Cell{row, column};
    canvas.fill(rect, selected ? control_colors::kSelectedRow : control_colors::kRow);
    const int index = IndexOf({row, column});
    if (index < 0) {
        return;
    }
    const Item& item = items_[index];
    // The icon is centred across the cell, 8 pixels below its top. With the 74-pixel row, the icon
    // spans top+8..top+48 and the name band spans top+50..top+70.
    const int left = rect.left + (rect.width() - kIconSize) / 2;
    const platform::Rect icon = platform::Rect::from_xywh(left, rect.top + 8, kIconSize, kIconSize);
    if (!item.picture.is_empty()) {
        // The picture is stretched into the 40×40 square whatever its size; an empty picture
        // leaves only the name.
        canvas.stretch(item.picture, item.picture.bounds(), icon, true);
    }
    const platform::Rect name{rect.left + 2, rect.bottom - kNameHeight - 4, rect.right - 2,
                              rect.bottom - 4};
    platform::TextFormat format;
    format.align = platform::TextAlign::center;
    canvas.draw_text(item.name, name, kNameFont, control_colors::kText, format);
}

platform::LResult CXListCtrlExMacro::window_proc(uint32_t message, platform::WParam wparam,
                                                 platform::LParam lparam) {
    switch (message) {
    case msg::left_button_down:
        // A press outside any macro leaves pressed_ at -1 and arms no timer, so no drag can start
        // from it.
        pressed_ = IndexOf(cell_at(platform::point_of(lparam)));
        if (pressed_ >= 0) {
            set_timer(kHoldTimer, kHoldMs);
        }
        break;
    case msg::left_button_up:
        // Releasing before kHoldMs cancels the pending drag; the base class still gets the
        // message, so the click selects as usual.
        kill_timer(kHoldTimer);
        pressed_ = -1;
        break;
    case msg::timer:
        if (wparam == kHoldTimer) {
            kill_timer(kHoldTimer);
            // Returning here keeps the hold timer's message from the base class.
            StartDrag();
            return 0;
        }
        break;
    default:
        break;
    }
    return CXListCtrlEx::window_proc(message, wparam, lparam);
}

void CXListCtrlExMacro::StartDrag() {
    // pressed_ is cleared before the drag so that a later timer or release sees no pending press.
    // The bounds check covers items replaced by SetItems while the button was down.
    const int index = pressed_;
    pressed_ = -1;
    if (index < 0 || index >= ItemCount()) {
        return;
    }
    platform::start_drag(*this, DragText(index), DragPicture(items_[index].name));
}

platform::Bitmap CXListCtrlExMacro::DragPicture(const std::u16string& name) const {
    constexpr int kWidth = 160;
    constexpr int kHeight = 28;
    platform::Bitmap picture(kWidth, kHeight);
    platform::Canvas canvas(picture);
    canvas.fill(picture.bounds(), control_colors::kSelectedRow);
    platform::TextFormat format;
    format.align = platform::TextAlign::center;
    canvas.draw_text(name, picture.bounds(), kDragFont, control_colors::kText, format);
    return picture;
}

std::optional<platform::Color> CXListCtrlExMacro::background() const {
    return control_colors::kRow;
}
